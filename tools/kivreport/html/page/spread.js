// The spread strip: the selected path's seconds in each input.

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
