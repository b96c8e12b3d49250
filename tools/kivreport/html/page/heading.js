// The heading and the list of inputs.

  // ---- Heading and inputs ----

  function renderHeading() {
    const first = inputs[0];
    // With several inputs (ranks, say) the run took about as long as its
    // longest input, not the sum over them: that comes first.
    let longest = 0;
    for (const input of inputs) if (input.total > longest) longest = input.total;
    byId('heading').textContent = 'kivreport: ' +
        (inputs.length === 1
          ? shownText(first.title) + '  ' + String(first.date) + ' (' + seconds(grandTotal) + ' s, '
          : inputs.length + ' inputs (' + seconds(longest) + ' s in the longest input, ' +
            seconds(grandTotal) + ' s summed over inputs, ') +
        count + ' call paths)' +
        (several ? (showSums ? '; bars: sums over the inputs' : '; bars: mean per input') : '');
  }

  function renderInputs() {
    const first = inputs[0];
    renderHeading();
    if (first) document.title = 'kivreport: ' + shownText(first.title);
    byId('sums-label').hidden = !several;
    byId('inputs-summary').textContent = inputs.length === 1 ? 'Input: ' + shownText(inputText(first)) : inputs.length + ' inputs';
    const list = byId('input-list');
    const fragment = document.createDocumentFragment();
    for (const input of inputs) {
      const li = document.createElement('li');
      const notes = [];
      if (input.cut_short) notes.push('cut short');
      if (input.running) notes.push('written while timers ran');
      li.textContent = shownText(inputText(input)) + ': ' + shownText(input.title) + ', ' + String(input.date) +
          ', ' + seconds(input.total) + ' s' + (notes.length ? ' (' + notes.join(', ') + ')' : '');
      fragment.appendChild(li);
    }
    list.appendChild(fragment);
  }

  // The bars' figures: the mean per input or the sums over the inputs.
  byId('sums').addEventListener('change', function (event) {
    showSums = event.target.checked;
    renderHeading();
    updateBreadcrumb();
    draw();
  });
