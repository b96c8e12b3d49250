// Start-up: the hook for tests, first render, resizing; closes the function.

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
    // The mean, median and p90 lines over the spread strip: value and y.
    spreadLines: function () { return spreadLines; },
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
