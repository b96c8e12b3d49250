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
  // Characters of a name, a path or a title that the page shows before it
  // cuts the text with '\u2026', as the text tables cut a name: a name of
  // thousands of characters would fill the screen, and one without a space
  // would make the page as wide. Search and the data keep every character.
  const MOST_SHOWN_CHARACTERS = 300;
  function shownText(text) {
    const s = String(text);
    if (s.length <= MOST_SHOWN_CHARACTERS) return s;
    const characters = Array.from(s);
    if (characters.length <= MOST_SHOWN_CHARACTERS) return s;
    return characters.slice(0, MOST_SHOWN_CHARACTERS - 1).join('') + '\u2026';
  }
  function inputText(input) {
    return String(input.file) + ' #' + input.block;
  }
