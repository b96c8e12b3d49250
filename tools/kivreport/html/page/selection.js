// Selecting a path, from the chart or the table, updates every view.

  function select(i) {
    selected = i;
    drawSpread();
    renderTable();
    redraw();
  }
