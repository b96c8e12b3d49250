// The elements the script draws into and the state the views share.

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
  // With several inputs the bars give the mean per input, the sum over the
  // inputs divided by their number (an input without a path counting as 0,
  // so that children still add up), unless the reader asks for the sums.
  let showSums = false;
  function shownTotal(total) {
    return several && !showSums && typeof total === 'number' ? total / inputs.length : total;
  }
