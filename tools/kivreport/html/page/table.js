// The summary table: its columns, sorting, paging and row clicks.

  // ---- Summary table ----

  function over(key) {
    return function (r) { return r.over_inputs ? r.over_inputs[key] : null; };
  }
  // A figure that may be low carries a '+', one that may be high a '-',
  // one that may be either a '\u00b1', as in the text table.
  function marked(text, mayBeLow, mayBeHigh) {
    if (mayBeLow === true && mayBeHigh === true) return text + '\u00b1';
    if (mayBeLow === true) return text + '+';
    if (mayBeHigh === true) return text + '-';
    return text;
  }
  // The rule of the tool: a bound more than 1 ms and 5 % from the figure,
  // or none (null).
  function far(figure, bound) {
    if (bound === null || bound === undefined) return true;
    const off = Math.abs(bound - figure);
    return off > 0.0015 && off > 0.05 * figure + 0.0005;
  }
  function overLow(r) { return r.over_inputs ? r.over_inputs.may_be_low : false; }
  function overHigh(r) { return r.over_inputs ? r.over_inputs.may_be_high : false; }
  function overSeconds(key) {
    return function (r) {
      const o = r.over_inputs;
      if (!o || !o.lower || !o.upper) return seconds(over(key)(r));
      const v = o[key];
      return marked(seconds(v), far(v, o.upper[key]) && o.may_be_low === true,
                    far(v, o.lower[key]) && o.may_be_high === true);
    };
  }
  const columns = [
    { title: 'Path', text: function (r, i) { return pathText(i); }, key: function (r, i) { return pathText(i); }, isText: true },
    { title: 'Count', key: function (r) { return r.count; }, text: function (r) { return String(r.count); } },
    { title: 'Total s', key: function (r) { return r.total; }, text: function (r) { return marked(seconds(r.total), r.may_be_low, r.may_be_high); } },
    { title: 'Self s', key: function (r) { return r.self; }, text: function (r) {
      if (r.self === null || r.self_lower === undefined) return seconds(r.self);
      return marked(seconds(r.self), far(r.self, r.self_upper),
                    far(r.self, r.self_lower));
    } },
    { title: 'Mean s', key: function (r) { return r.mean; }, text: function (r) { return seconds(r.mean); } },
    { title: 'Min s', key: function (r) { return r.min; }, text: function (r) { return seconds(r.min); } },
    { title: 'Max s', key: function (r) { return r.max; }, text: function (r) { return seconds(r.max); } },
    { title: 'Share', key: function (r) { return r.share; }, text: function (r) { return percent(r.share); } },
  ];
  if (several) {
    columns.push(
      { title: 'Files', key: function (r) { return r.files; }, text: function (r) { return String(r.files); } },
      { title: 'Min over inputs s', key: over('min'), text: overSeconds('min') },
      { title: 'Mean over inputs s', key: over('mean'), text: overSeconds('mean') },
      { title: 'Median over inputs s', key: over('median'), text: overSeconds('median') },
      { title: 'P90 over inputs s', key: over('p90'), text: overSeconds('p90') },
      { title: 'Max over inputs s', key: over('max'), text: overSeconds('max') },
      { title: 'Imbalance', key: over('imbalance'), text: function (r) { const v = over('imbalance')(r); return v === null || v === undefined ? '-' : v.toFixed(2) + (overLow(r) === true || overHigh(r) === true ? '~' : ''); } });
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
        const text = col.text(r, i);
        td.textContent = c === 0 ? shownText(text) : text;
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
    byId('table-marks').hidden = !rows.some(function (r) {
      return r.may_be_low === true || r.may_be_high === true || overLow(r) === true || overHigh(r) === true;
    });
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
