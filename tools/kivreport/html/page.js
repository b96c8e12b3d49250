// kivreport html: an icicle chart, a search and a summary table over the
// summary JSON embedded in the page. Everything taken from the data reaches
// the page through textContent or the canvas, never as markup.
(function () {
  'use strict';

  const ROW_HEIGHT = 18;
  const PAGE_SIZE = 100;
  const MIN_BAR = 0.2;
  const FONT = '12px ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace';

  const data = JSON.parse(document.getElementById('kivreport-data').textContent);
  const rows = Array.isArray(data.rows) ? data.rows : [];
  const inputs = Array.isArray(data.inputs) ? data.inputs : [];
  const count = rows.length;
  const several = inputs.length > 1;

  // ---- Structure: depth, children in row order, the top-level rows ----

  const depth = new Int32Array(count);
  let maxDepth = 0;
  const childCount = new Int32Array(count);
  let topCount = 0;
  for (let i = 0; i < count; i++) {
    const r = rows[i];
    depth[i] = Math.max(0, r.path.length - 1);
    if (depth[i] > maxDepth) maxDepth = depth[i];
    if (r.parent >= 0 && r.parent < count) childCount[r.parent]++;
    else topCount++;
  }
  const childStart = new Int32Array(count + 1);
  for (let i = 0; i < count; i++) childStart[i + 1] = childStart[i] + childCount[i];
  const childList = new Int32Array(childStart[count]);
  const topList = new Int32Array(topCount);
  {
    const fill = childStart.slice(0, count);
    let t = 0;
    for (let i = 0; i < count; i++) {
      const p = rows[i].parent;
      if (p >= 0 && p < count) childList[fill[p]++] = i;
      else topList[t++] = i;
    }
  }
  let topSum = 0;
  for (let t = 0; t < topCount; t++) topSum += rows[topList[t]].total;
  const grandTotal = data.total > 0 ? data.total : topSum;
  const names = rows.map(function (r) { return String(r.path[r.path.length - 1]); });
  const lowerNames = names.map(function (s) { return s.toLowerCase(); });

  // ---- Formatting ----

  function seconds(v) {
    if (v === null || v === undefined) return '-';
    if (v === 0) return '0';
    if (Math.abs(v) >= 1) return v.toFixed(3);
    return v.toPrecision(3);
  }
  function percent(v) {
    if (v === null || v === undefined) return '-';
    const p = 100 * v;
    // Small shares keep two significant digits rather than showing 0.0%.
    return (p > 0 && p < 0.1 ? p.toPrecision(2) : p.toFixed(1)) + '%';
  }
  function pathText(i) { return rows[i].path.join(' \u203a '); }
  function inputText(input) {
    return String(input.file) + ' #' + input.block;
  }

  // ---- Elements ----

  const byId = function (id) { return document.getElementById(id); };
  const scroller = byId('chart-scroll');
  const inner = byId('chart-inner');
  const canvas = byId('chart');
  const ctx = canvas.getContext('2d');
  const tooltip = byId('tooltip');
  const searchBox = byId('search');

  // ---- State ----

  let zoom = -1;
  let selected = -1;
  let hover = -1;
  let query = '';
  const matches = new Uint8Array(count);
  let matchCount = 0;
  let width = 0;
  let viewHeight = 0;
  let x0 = new Float64Array(count);
  let w0 = new Float64Array(count);
  let byDepth = [];
  let charWidth = 7;

  // ---- Colours ----

  function hash(text) {
    let h = 2166136261;
    for (let k = 0; k < text.length; k++) {
      h ^= text.charCodeAt(k);
      h = Math.imul(h, 16777619);
    }
    return h >>> 0;
  }
  const fills = names.map(function (name) {
    const h = hash(name);
    return 'rgb(' + (205 + h % 50) + ',' + (80 + (h >>> 6) % 130) + ',' +
        (40 + (h >>> 14) % 50) + ')';
  });
  let hiddenPattern = '#d0d0d0';
  {
    const tile = document.createElement('canvas');
    tile.width = 6;
    tile.height = 6;
    const t = tile.getContext('2d');
    t.fillStyle = '#e6e6e6';
    t.fillRect(0, 0, 6, 6);
    t.strokeStyle = '#a8a8a8';
    t.lineWidth = 1.5;
    t.beginPath();
    t.moveTo(0, 6); t.lineTo(6, 0);
    t.moveTo(-1, 1); t.lineTo(1, -1);
    t.moveTo(5, 7); t.lineTo(7, 5);
    t.stroke();
    const p = ctx.createPattern(tile, 'repeat');
    if (p) hiddenPattern = p;
  }
  function fillOf(i) {
    if (query && !matches[i]) return '#e9e9e9';
    if (query) return '#b3246b';
    const kind = rows[i].kind;
    if (kind === 'hidden') return hiddenPattern;
    if (kind === 'running' || kind === 'unlisted') return '#a9cce3';
    return fills[i];
  }

  // ---- Layout: x and width of every bar under the zoom root ----

  function layout() {
    x0 = new Float64Array(count);
    w0 = new Float64Array(count);
    byDepth = [];
    for (let d = 0; d <= maxDepth; d++) byDepth.push([]);
    const queue = [];
    if (zoom < 0) {
      const scale = Math.max(grandTotal, topSum);
      let x = 0;
      for (let t = 0; t < topCount; t++) {
        const i = topList[t];
        x0[i] = x;
        w0[i] = scale > 0 ? width * rows[i].total / scale : 0;
        x += w0[i];
        queue.push(i);
      }
    } else {
      for (let p = rows[zoom].parent; p >= 0; p = rows[p].parent) {
        x0[p] = 0;
        w0[p] = width;
        byDepth[depth[p]].push(p);
      }
      x0[zoom] = 0;
      w0[zoom] = width;
      queue.push(zoom);
    }
    // Breadth first: every bar comes after the bars to its left at its depth.
    for (let q = 0; q < queue.length; q++) {
      const i = queue[q];
      byDepth[depth[i]].push(i);
      const from = childStart[i];
      const to = childStart[i + 1];
      let sum = 0;
      for (let c = from; c < to; c++) sum += rows[childList[c]].total;
      // Children that add up to more than their parent share its width.
      const scale = Math.max(rows[i].total, sum);
      let x = x0[i];
      for (let c = from; c < to; c++) {
        const k = childList[c];
        x0[k] = x;
        w0[k] = scale > 0 ? w0[i] * rows[k].total / scale : 0;
        x += w0[k];
        queue.push(k);
      }
    }
  }

  // ---- Drawing ----

  function fitLabel(text, room) {
    const fits = Math.floor(room / charWidth);
    if (fits < 3) return '';
    if (text.length <= fits) return text;
    return text.slice(0, fits - 1) + '\u2026';
  }

  function draw() {
    const dpr = window.devicePixelRatio || 1;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, width, viewHeight);
    ctx.font = FONT;
    ctx.textBaseline = 'middle';
    const top = scroller.scrollTop;
    const first = Math.max(0, Math.floor(top / ROW_HEIGHT));
    const last = Math.min(maxDepth, Math.floor((top + viewHeight) / ROW_HEIGHT));
    for (let d = first; d <= last; d++) {
      const y = d * ROW_HEIGHT - top;
      const bars = byDepth[d];
      for (let b = 0; b < bars.length; b++) {
        const i = bars[b];
        const w = w0[i];
        if (w < MIN_BAR) continue;
        const x = x0[i];
        const inZoomPath = zoom >= 0 && depth[i] < depth[zoom];
        ctx.globalAlpha = inZoomPath ? 0.55 : 1;
        ctx.fillStyle = fillOf(i);
        ctx.fillRect(x, y, w > 3 ? w - 1 : Math.max(w, 0.5), ROW_HEIGHT - 1);
        if ((rows[i].kind === 'running' || rows[i].kind === 'unlisted') && w > 3) {
          ctx.setLineDash([3, 2]);
          ctx.strokeStyle = '#4a7fa5';
          ctx.strokeRect(x + 0.5, y + 0.5, w - 2, ROW_HEIGHT - 2);
          ctx.setLineDash([]);
        }
        if (i === selected || i === hover) {
          ctx.strokeStyle = i === selected ? '#000' : '#555';
          ctx.lineWidth = i === selected ? 2 : 1;
          ctx.strokeRect(x + 1, y + 1, Math.max(w - 3, 1), ROW_HEIGHT - 3);
          ctx.lineWidth = 1;
        }
        if (w > 3 * charWidth + 6) {
          const label = fitLabel(names[i] + ' ' + seconds(rows[i].total) + ' s', w - 6);
          if (label) {
            ctx.fillStyle = query && matches[i] ? '#fff' : '#111';
            ctx.fillText(label, x + 3, y + ROW_HEIGHT / 2);
          }
        }
      }
    }
    ctx.globalAlpha = 1;
  }

  let drawPending = false;
  function redraw() {
    if (drawPending) return;
    drawPending = true;
    window.requestAnimationFrame(function () {
      drawPending = false;
      draw();
    });
  }

  function resize() {
    const dpr = window.devicePixelRatio || 1;
    const total = (maxDepth + 1) * ROW_HEIGHT;
    const room = Math.max(200, Math.floor(window.innerHeight * 0.65));
    viewHeight = Math.min(total, room);
    scroller.style.height = viewHeight + 'px';
    inner.style.height = total + 'px';
    width = scroller.clientWidth;
    canvas.style.width = width + 'px';
    canvas.style.height = viewHeight + 'px';
    canvas.width = Math.max(1, Math.round(width * dpr));
    canvas.height = Math.max(1, Math.round(viewHeight * dpr));
    ctx.font = FONT;
    charWidth = ctx.measureText('MMMMMMMMMM').width / 10 || 7;
    layout();
    draw();
  }

  // ---- Hit testing ----

  function barAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = clientX - box.left;
    const y = clientY - box.top + scroller.scrollTop;
    const d = Math.floor(y / ROW_HEIGHT);
    if (d < 0 || d > maxDepth || x < 0 || x > width) return -1;
    const bars = byDepth[d];
    let lo = 0;
    let hi = bars.length - 1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      const i = bars[mid];
      if (x < x0[i]) hi = mid - 1;
      else if (x >= x0[i] + w0[i]) lo = mid + 1;
      else return w0[i] >= MIN_BAR ? i : -1;
    }
    return -1;
  }

  // ---- Tooltip ----

  function addCell(tr, text) {
    const td = document.createElement('td');
    td.textContent = text;
    tr.appendChild(td);
  }
  function showTooltip(i, clientX, clientY) {
    const r = rows[i];
    tooltip.textContent = '';
    const name = document.createElement('div');
    name.className = 'name';
    name.textContent = names[i];
    const path = document.createElement('div');
    path.className = 'path';
    path.textContent = pathText(i);
    const table = document.createElement('table');
    const lines = [
      ['seconds', seconds(r.total)],
      ['share of parent', percent(r.share)],
      ['share of total', percent(grandTotal > 0 ? r.total / grandTotal : 0)],
      ['count', String(r.count)],
      ['self seconds', seconds(r.self)],
    ];
    if (several) {
      lines.push(['in inputs', r.files + ' of ' + inputs.length]);
      if (r.over_inputs) lines.push(['imbalance', r.over_inputs.imbalance === null ? '-' : r.over_inputs.imbalance.toFixed(2)]);
    }
    if (r.kind === 'hidden') {
      lines.push(['kind', 'timers of 1 ms or less']);
      if (r.may_be_parent_self > 0) lines.push(['may be parent\u2019s own', seconds(r.may_be_parent_self)]);
    }
    if (r.kind === 'running') lines.push(['kind', 'running when written']);
    if (r.kind === 'unlisted') lines.push(['kind', 'no line: running or 1 ms or less']);
    for (const line of lines) {
      const tr = document.createElement('tr');
      addCell(tr, line[0]);
      addCell(tr, line[1]);
      table.appendChild(tr);
    }
    tooltip.appendChild(name);
    tooltip.appendChild(path);
    tooltip.appendChild(table);
    tooltip.hidden = false;
    const room = window.innerWidth - tooltip.offsetWidth - 8;
    tooltip.style.left = Math.max(4, Math.min(clientX + 14, room)) + 'px';
    const below = clientY + 16;
    tooltip.style.top = (below + tooltip.offsetHeight > window.innerHeight
        ? Math.max(4, clientY - tooltip.offsetHeight - 8) : below) + 'px';
  }

  canvas.addEventListener('mousemove', function (event) {
    const i = barAt(event.clientX, event.clientY);
    if (i !== hover) {
      hover = i;
      redraw();
    }
    if (i < 0) tooltip.hidden = true;
    else showTooltip(i, event.clientX, event.clientY);
  });
  canvas.addEventListener('mouseleave', function () {
    hover = -1;
    tooltip.hidden = true;
    redraw();
  });
  canvas.addEventListener('click', function (event) {
    const i = barAt(event.clientX, event.clientY);
    if (i < 0) return;
    select(i);
    if (rows[i].total > 0) zoomTo(i);
  });
  scroller.addEventListener('scroll', redraw);

  // ---- Zoom and breadcrumb ----

  function crumb(label, target, title) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.title = title;
    b.addEventListener('click', function () { zoomTo(target); });
    return b;
  }
  function updateBreadcrumb() {
    const nav = byId('breadcrumb');
    nav.textContent = '';
    nav.appendChild(crumb('All', -1, 'Show every call path'));
    const chain = [];
    for (let p = zoom; p >= 0; p = rows[p].parent) chain.push(p);
    for (let c = chain.length - 1; c >= 0; c--) {
      const sep = document.createElement('span');
      sep.className = 'sep';
      sep.textContent = '\u203a';
      nav.appendChild(sep);
      const i = chain[c];
      nav.appendChild(crumb(names[i], i, pathText(i) + ': ' + seconds(rows[i].total) + ' s'));
    }
  }
  function zoomTo(i) {
    zoom = i;
    updateBreadcrumb();
    layout();
    if (i >= 0) {
      const y = depth[i] * ROW_HEIGHT;
      if (y < scroller.scrollTop || y + ROW_HEIGHT > scroller.scrollTop + viewHeight) {
        scroller.scrollTop = Math.max(0, y - ROW_HEIGHT);
      }
    }
    draw();
  }

  // ---- Search ----

  function runSearch() {
    query = searchBox.value.trim().toLowerCase();
    matches.fill(0);
    matchCount = 0;
    let held = 0;
    if (query) {
      for (let i = 0; i < count; i++) {
        if (lowerNames[i].indexOf(query) >= 0) {
          matches[i] = 1;
          matchCount++;
        }
      }
      // Time held by matches, counting a match inside another match once.
      for (let i = 0; i < count; i++) {
        if (!matches[i]) continue;
        let inside = false;
        for (let p = rows[i].parent; p >= 0; p = rows[p].parent) {
          if (matches[p]) { inside = true; break; }
        }
        if (!inside) held += rows[i].total;
      }
    }
    const result = byId('search-result');
    result.textContent = query
        ? matchCount + (matchCount === 1 ? ' path matches, ' : ' paths match, ') +
          seconds(held) + ' s, ' + percent(grandTotal > 0 ? held / grandTotal : 0) + ' of total'
        : '';
    table.page = 0;
    renderTable();
    draw();
  }
  let searchTimer = 0;
  searchBox.addEventListener('input', function () {
    window.clearTimeout(searchTimer);
    searchTimer = window.setTimeout(runSearch, count > 20000 ? 200 : 60);
  });
  searchBox.addEventListener('keydown', function (event) {
    if (event.key === 'Enter') {
      window.clearTimeout(searchTimer);
      runSearch();
    }
  });

  // ---- Summary table ----

  function over(key) {
    return function (r) { return r.over_inputs ? r.over_inputs[key] : null; };
  }
  const columns = [
    { title: 'Path', text: function (r, i) { return pathText(i); }, key: function (r, i) { return pathText(i); }, isText: true },
    { title: 'Count', key: function (r) { return r.count; }, text: function (r) { return String(r.count); } },
    { title: 'Total s', key: function (r) { return r.total; }, text: function (r) { return seconds(r.total); } },
    { title: 'Self s', key: function (r) { return r.self; }, text: function (r) { return seconds(r.self); } },
    { title: 'Mean s', key: function (r) { return r.mean; }, text: function (r) { return seconds(r.mean); } },
    { title: 'Min s', key: function (r) { return r.min; }, text: function (r) { return seconds(r.min); } },
    { title: 'Max s', key: function (r) { return r.max; }, text: function (r) { return seconds(r.max); } },
    { title: 'Share', key: function (r) { return r.share; }, text: function (r) { return percent(r.share); } },
  ];
  if (several) {
    columns.push(
      { title: 'Files', key: function (r) { return r.files; }, text: function (r) { return String(r.files); } },
      { title: 'Min over inputs s', key: over('min'), text: function (r) { return seconds(over('min')(r)); } },
      { title: 'Mean over inputs s', key: over('mean'), text: function (r) { return seconds(over('mean')(r)); } },
      { title: 'Max over inputs s', key: over('max'), text: function (r) { return seconds(over('max')(r)); } },
      { title: 'Imbalance', key: over('imbalance'), text: function (r) { const v = over('imbalance')(r); return v === null || v === undefined ? '-' : v.toFixed(2); } });
  }
  const table = { column: -1, descending: true, page: 0, order: null };

  function tableOrder() {
    if (!table.order) {
      const order = new Int32Array(count);
      for (let i = 0; i < count; i++) order[i] = i;
      if (table.column >= 0) {
        const col = columns[table.column];
        const keys = new Array(count);
        for (let i = 0; i < count; i++) keys[i] = col.key(rows[i], i);
        const sign = table.descending ? -1 : 1;
        order.sort(function (a, b) {
          const ka = keys[a];
          const kb = keys[b];
          if (ka === kb) return a - b;
          if (ka === null || ka === undefined) return 1;
          if (kb === null || kb === undefined) return -1;
          if (col.isText) return sign * (ka < kb ? -1 : 1);
          return sign * (ka - kb);
        });
      }
      table.order = order;
    }
    if (!query) return table.order;
    return table.order.filter(function (i) { return matches[i] === 1; });
  }

  function renderHead() {
    const head = byId('summary-head');
    head.textContent = '';
    columns.forEach(function (col, c) {
      const th = document.createElement('th');
      th.textContent = col.title;
      th.scope = 'col';
      if (c === table.column) th.setAttribute('aria-sort', table.descending ? 'descending' : 'ascending');
      th.addEventListener('click', function () {
        if (table.column === c) table.descending = !table.descending;
        else {
          table.column = c;
          table.descending = !col.isText;
        }
        table.order = null;
        table.page = 0;
        renderHead();
        renderTable();
      });
      head.appendChild(th);
    });
  }

  function renderTable() {
    const order = tableOrder();
    const pages = Math.max(1, Math.ceil(order.length / PAGE_SIZE));
    table.page = Math.min(Math.max(0, table.page), pages - 1);
    const body = byId('summary-body');
    const fragment = document.createDocumentFragment();
    const end = Math.min(order.length, (table.page + 1) * PAGE_SIZE);
    for (let k = table.page * PAGE_SIZE; k < end; k++) {
      const i = order[k];
      const r = rows[i];
      const tr = document.createElement('tr');
      tr.dataset.row = String(i);
      if (i === selected) tr.className = 'selected';
      columns.forEach(function (col, c) {
        const td = document.createElement('td');
        td.textContent = col.text(r, i);
        if (c === 0 && r.kind !== 'timer') td.className = 'kind-' + r.kind;
        tr.appendChild(td);
      });
      fragment.appendChild(tr);
    }
    body.textContent = '';
    body.appendChild(fragment);
    byId('page-text').textContent = order.length
        ? (table.page * PAGE_SIZE + 1) + '-' + end + ' of ' + order.length + ' paths'
        : 'no paths';
    byId('table-note').textContent = query ? '(paths matching the search)' : '';
  }
  byId('summary-body').addEventListener('click', function (event) {
    const tr = event.target.closest('tr');
    if (!tr) return;
    const i = Number(tr.dataset.row);
    select(i);
    if (rows[i].total > 0) zoomTo(i);
  });
  function pageBy(step) {
    return function () {
      table.page = step === 'first' ? 0 : step === 'last' ? Infinity : table.page + step;
      renderTable();
    };
  }
  byId('page-first').addEventListener('click', pageBy('first'));
  byId('page-prev').addEventListener('click', pageBy(-1));
  byId('page-next').addEventListener('click', pageBy(1));
  byId('page-last').addEventListener('click', pageBy('last'));

  // ---- Spread over inputs ----

  const spread = byId('spread');
  const spreadCanvas = byId('spread-chart');
  function drawSpread() {
    if (!several || selected < 0) {
      spread.hidden = true;
      return;
    }
    spread.hidden = false;
    const r = rows[selected];
    byId('spread-path').textContent = pathText(selected);
    const o = r.over_inputs || {};
    byId('spread-figures').textContent = 'in ' + r.files + ' of ' + inputs.length +
        ' inputs; min ' + seconds(o.min) + ' s, mean ' + seconds(o.mean) +
        ' s, max ' + seconds(o.max) + ' s' +
        (o.max_input ? ' (' + inputText(o.max_input) + ')' : '') +
        ', imbalance ' + (o.imbalance === null || o.imbalance === undefined ? '-' : o.imbalance.toFixed(2));
    const dpr = window.devicePixelRatio || 1;
    const w = spreadCanvas.clientWidth;
    const h = spreadCanvas.clientHeight;
    spreadCanvas.width = Math.max(1, Math.round(w * dpr));
    spreadCanvas.height = Math.max(1, Math.round(h * dpr));
    const c = spreadCanvas.getContext('2d');
    c.setTransform(dpr, 0, 0, dpr, 0, 0);
    c.clearRect(0, 0, w, h);
    const values = r.per_input || [];
    let high = 0;
    for (const v of values) if (v !== null && v > high) high = v;
    const step = w / Math.max(1, inputs.length);
    for (let k = 0; k < inputs.length; k++) {
      const v = values[k];
      const x = k * step;
      if (v === null || v === undefined) {
        c.fillStyle = '#bbb';
        c.fillRect(x + step / 2 - 0.5, h - 4, 1, 4);
        continue;
      }
      const bh = high > 0 ? Math.max(1, (h - 20) * v / high) : 1;
      c.fillStyle = v === high ? '#c2571a' : '#eba36a';
      c.fillRect(x + (step > 3 ? 1 : 0), h - bh, Math.max(step - (step > 3 ? 2 : 0), 0.5), bh);
    }
    // Names of the inputs where they fit above their bars.
    if (step > 8 * charWidth) {
      c.font = FONT;
      c.textBaseline = 'top';
      c.fillStyle = '#555';
      for (let k = 0; k < inputs.length; k++) {
        const v = values[k];
        c.fillText(fitLabel(inputText(inputs[k]) + ': ' +
            (v === null || v === undefined ? 'absent' : seconds(v) + ' s'), step - 6), k * step + 3, 3);
      }
    }
    if (o.mean > 0 && high > 0) {
      const y = h - (h - 20) * o.mean / high;
      c.strokeStyle = '#333';
      c.setLineDash([4, 3]);
      c.beginPath();
      c.moveTo(0, y);
      c.lineTo(w, y);
      c.stroke();
      c.setLineDash([]);
    }
  }
  spreadCanvas.addEventListener('mousemove', function (event) {
    if (selected < 0) return;
    const box = spreadCanvas.getBoundingClientRect();
    const k = Math.floor((event.clientX - box.left) / (box.width / inputs.length));
    if (k < 0 || k >= inputs.length) { tooltip.hidden = true; return; }
    const v = (rows[selected].per_input || [])[k];
    tooltip.textContent = inputText(inputs[k]) + ': ' +
        (v === null || v === undefined ? 'absent' : seconds(v) + ' s');
    tooltip.hidden = false;
    tooltip.style.left = (event.clientX + 14) + 'px';
    tooltip.style.top = (event.clientY + 16) + 'px';
  });
  spreadCanvas.addEventListener('mouseleave', function () { tooltip.hidden = true; });

  function select(i) {
    selected = i;
    drawSpread();
    renderTable();
    redraw();
  }

  // ---- Heading and inputs ----

  function renderInputs() {
    const first = inputs[0];
    byId('heading').textContent = 'kivreport: ' +
        (inputs.length === 1 ? String(first.title) + '  ' + String(first.date) : inputs.length + ' inputs') +
        ' (' + seconds(grandTotal) + ' s, ' + count + ' call paths)';
    if (first) document.title = 'kivreport: ' + String(first.title);
    byId('inputs-summary').textContent = inputs.length === 1 ? 'Input: ' + inputText(first) : inputs.length + ' inputs';
    const list = byId('input-list');
    const fragment = document.createDocumentFragment();
    for (const input of inputs) {
      const li = document.createElement('li');
      const notes = [];
      if (input.cut_short) notes.push('cut short');
      if (input.running) notes.push('written while timers ran');
      li.textContent = inputText(input) + ': ' + String(input.title) + ', ' + String(input.date) +
          ', ' + seconds(input.total) + ' s' + (notes.length ? ' (' + notes.join(', ') + ')' : '');
      fragment.appendChild(li);
    }
    list.appendChild(fragment);
  }

  // ---- Start ----

  window.kivreport = {
    data: data,
    // The bars laid out under the current zoom: row, place in canvas pixels
    // and whether the search highlights it.
    bars: function () {
      const out = [];
      for (let d = 0; d <= maxDepth; d++) {
        for (const i of byDepth[d]) {
          if (w0[i] < MIN_BAR) continue;
          out.push({ row: i, x: x0[i], y: d * ROW_HEIGHT, width: w0[i], height: ROW_HEIGHT - 1,
                     highlighted: query !== '' && matches[i] === 1 });
        }
      }
      return out;
    },
    zoom: function () { return zoom; },
    selected: function () { return selected; },
    // Milliseconds from the start of navigation to the first drawn chart.
    readyMs: null,
  };

  renderInputs();
  renderHead();
  updateBreadcrumb();
  renderTable();
  if (count === 0) {
    byId('search-result').textContent = 'This report has no timers.';
  }
  resize();
  if (typeof ResizeObserver === 'function') {
    let last = scroller.clientWidth;
    new ResizeObserver(function () {
      if (scroller.clientWidth !== last) {
        last = scroller.clientWidth;
        resize();
        drawSpread();
      }
    }).observe(scroller);
  }
  // Ready once the frame with the chart has been handed to the screen.
  window.requestAnimationFrame(function () {
    window.kivreport.readyMs = performance.now();
    document.body.dataset.ready = 'true';
  });
})();
