// The heading and the list of inputs.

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
