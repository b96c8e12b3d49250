// The search: marks the paths whose name holds the text, sums their time.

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
