// The spread strip: the selected path's seconds in each input.

  // ---- Spread over inputs ----

  const spread = byId('spread');
  const spreadCanvas = byId('spread-chart');
  // The lines drawn over the strip, for the page's test hook.
  let spreadLines = [];
  function drawSpread() {
    if (!several || selected < 0) {
      spread.hidden = true;
      return;
    }
    spread.hidden = false;
    const r = rows[selected];
    byId('spread-path').textContent = shownText(pathText(selected));
    const o = r.over_inputs || {};
    const at = function (input) { return input ? ' (' + shownText(inputText(input)) + ')' : ''; };
    byId('spread-figures').textContent = 'in ' + r.files + ' of ' + inputs.length +
        ' inputs; min ' + seconds(o.min) + ' s' + at(o.min_input) + ', median ' + seconds(o.median) +
        ' s, mean ' + seconds(o.mean) + ' s, p90 ' + seconds(o.p90) + ' s, max ' + seconds(o.max) +
        ' s' + at(o.max_input) + ', std dev ' + seconds(o.stddev) + ' s, imbalance ' +
        (o.imbalance === null || o.imbalance === undefined ? '-' : o.imbalance.toFixed(2)) +
        (o.may_be_low === true ? '; hatched: how much more an input may have spent in it (in timers of 1 ms or less)' : '') +
        '. Lines: mean dashed, median solid, p90 dotted.';
    const dpr = window.devicePixelRatio || 1;
    const w = spreadCanvas.clientWidth;
    const h = spreadCanvas.clientHeight;
    spreadCanvas.width = Math.max(1, Math.round(w * dpr));
    spreadCanvas.height = Math.max(1, Math.round(h * dpr));
    const c = spreadCanvas.getContext('2d');
    c.setTransform(dpr, 0, 0, dpr, 0, 0);
    c.clearRect(0, 0, w, h);
    const values = r.per_input || [];
    const lowInputs = r.per_input_may_be_low || [];
    const uppers = r.per_input_upper || [];
    // The scale also takes the most an input's total may be, drawn hatched
    // above its bar.
    let largest = 0;
    for (const v of values) if (v !== null && v > largest) largest = v;
    let high = largest;
    for (let k = 0; k < inputs.length; k++) {
      if (lowInputs[k] === true && uppers[k] > high) high = uppers[k];
    }
    const step = w / Math.max(1, inputs.length);
    for (let k = 0; k < inputs.length; k++) {
      const v = values[k];
      const x = k * step;
      if (v === null || v === undefined) {
        c.fillStyle = '#bbb';
        c.fillRect(x + step / 2 - 0.5, h - 4, 1, 4);
      } else {
        const bh = high > 0 ? Math.max(1, (h - 20) * v / high) : 1;
        c.fillStyle = v === largest ? '#c2571a' : '#eba36a';
        c.fillRect(x + (step > 3 ? 1 : 0), h - bh, Math.max(step - (step > 3 ? 2 : 0), 0.5), bh);
      }
      // An input whose total may be low: hatched up to the most it may be.
      if (lowInputs[k] === true && high > 0) {
        const uh = (h - 20) * uppers[k] / high;
        c.fillStyle = lowPattern;
        c.fillRect(x + (step > 3 ? 1 : 0), h - uh, Math.max(step - (step > 3 ? 2 : 0), 0.5), uh);
      }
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
    spreadLines = [];
    const marks = [['mean', o.mean, [4, 3], '#333'], ['median', o.median, [], '#1f5fa8'],
                   ['p90', o.p90, [1, 2], '#7a1fa8']];
    for (const mark of marks) {
      const v = mark[1];
      if (!(high > 0) || v === null || v === undefined) continue;
      const y = h - (h - 20) * v / high;
      spreadLines.push({ what: mark[0], value: v, y: y });
      c.strokeStyle = mark[3];
      c.lineWidth = mark[0] === 'mean' ? 1 : 1.5;
      c.setLineDash(mark[2]);
      c.beginPath();
      c.moveTo(0, y);
      c.lineTo(w, y);
      c.stroke();
    }
    c.setLineDash([]);
    c.lineWidth = 1;
  }
  spreadCanvas.addEventListener('mousemove', function (event) {
    if (selected < 0) return;
    const box = spreadCanvas.getBoundingClientRect();
    const k = Math.floor((event.clientX - box.left) / (box.width / inputs.length));
    if (k < 0 || k >= inputs.length) { tooltip.hidden = true; return; }
    const v = (rows[selected].per_input || [])[k];
    const upper = (rows[selected].per_input_upper || [])[k];
    tooltip.textContent = shownText(inputText(inputs[k])) + ': ' +
        (v === null || v === undefined ? 'absent' : seconds(v) + ' s') +
        ((rows[selected].per_input_may_be_low || [])[k] === true ? ', may be up to ' + seconds(upper) + ' s' : '');
    tooltip.hidden = false;
    tooltip.style.left = (event.clientX + 14) + 'px';
    tooltip.style.top = (event.clientY + 16) + 'px';
  });
  spreadCanvas.addEventListener('mouseleave', function () { tooltip.hidden = true; });
