// The icicle chart: colours, layout, drawing, tooltip, zoom and breadcrumb.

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
  // A 6 px tile of diagonal stripes on `background` (none when null),
  // rising to the right, or falling with `falling`; `fallback` where
  // the canvas gives no pattern.
  function stripes(background, colour, falling, fallback) {
    const tile = document.createElement('canvas');
    tile.width = 6;
    tile.height = 6;
    const t = tile.getContext('2d');
    if (background) {
      t.fillStyle = background;
      t.fillRect(0, 0, 6, 6);
    }
    t.strokeStyle = colour;
    t.lineWidth = 1.5;
    t.beginPath();
    // The main diagonal and the two corners that continue it on the tiles
    // beside.
    const ends = falling ? [[0, 0, 6, 6], [-1, 5, 1, 7], [5, -1, 7, 1]]
                         : [[0, 6, 6, 0], [-1, 1, 1, -1], [5, 7, 7, 5]];
    for (const e of ends) {
      t.moveTo(e[0], e[1]);
      t.lineTo(e[2], e[3]);
    }
    t.stroke();
    return ctx.createPattern(tile, 'repeat') || fallback;
  }
  const hiddenPattern = stripes('#e6e6e6', '#a8a8a8', false, '#d0d0d0');
  // Dark stripes over the bar of a path whose total may be off: its true
  // time lies in a range far from it (the tick of the clock, or its
  // parent's timers of 1 ms or less).
  const lowPattern = stripes(null, 'rgba(40, 40, 40, 0.5)', true, 'rgba(40, 40, 40, 0.25)');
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
        if ((rows[i].may_be_low === true || rows[i].may_be_high === true) && w > 3) {
          ctx.fillStyle = lowPattern;
          ctx.fillRect(x, y, w - 1, ROW_HEIGHT - 1);
        }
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
          const label = fitLabel(names[i] + ' ' + seconds(shownTotal(rows[i].total)) + ' s', w - 6);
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
    name.textContent = shownText(names[i]);
    const path = document.createElement('div');
    path.className = 'path';
    path.textContent = shownText(pathText(i));
    const table = document.createElement('table');
    const lines = [
      [several ? (showSums ? 'seconds summed' : 'seconds per input') : 'seconds',
       seconds(shownTotal(r.total))],
      ['share of parent', percent(r.share)],
      ['share of total', percent(grandTotal > 0 ? r.total / grandTotal : 0)],
      ['count', String(r.count)],
      ['self seconds', seconds(shownTotal(r.self))],
    ];
    if (r.may_be_low === true || r.may_be_high === true) {
      lines.push(['true time', seconds(shownTotal(r.lower)) + ' to ' +
                  (r.upper === null ? 'no bound' : seconds(shownTotal(r.upper)))]);
    }
    if (several) {
      lines.push([showSums ? 'seconds per input' : 'seconds summed',
                  seconds(showSums ? r.total / inputs.length : r.total)]);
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
      nav.appendChild(crumb(shownText(names[i]), i, shownText(pathText(i)) + ': ' + seconds(shownTotal(rows[i].total)) + ' s'));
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
