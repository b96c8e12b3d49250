// Texts for seconds, shares, call paths and inputs.

  // ---- Formatting ----

  function seconds(v) {
    if (v === null || v === undefined) return '-';
    if (v === 0) return '0';
    if (Math.abs(v) >= 1) return v.toFixed(3);
    return v.toPrecision(3);
  }
  function percent(v) {
    if (v === null || v === undefined) return '-';
    const p = 100 * v;
    // Small shares keep two significant digits rather than showing 0.0%.
    return (p > 0 && p < 0.1 ? p.toPrecision(2) : p.toFixed(1)) + '%';
  }
  function pathText(i) { return rows[i].path.join(' \u203a '); }
  function inputText(input) {
    return String(input.file) + ' #' + input.block;
  }
