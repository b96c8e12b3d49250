// Opens the page's one function (main.js closes it); the data and its tree.
// kivreport html: an icicle chart, a search and a summary table over the
// summary JSON embedded in the page. Everything taken from the data reaches
// the page through textContent or the canvas, never as markup.
(function () {
  'use strict';

  const ROW_HEIGHT = 18;
  const PAGE_SIZE = 100;
  const MIN_BAR = 0.2;
  const FONT = '12px ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace';

  const data = JSON.parse(document.getElementById('kivreport-data').textContent);
  const rows = Array.isArray(data.rows) ? data.rows : [];
  const inputs = Array.isArray(data.inputs) ? data.inputs : [];
  const count = rows.length;
  const several = inputs.length > 1;

  // ---- Structure: depth, children in row order, the top-level rows ----

  const depth = new Int32Array(count);
  let maxDepth = 0;
  const childCount = new Int32Array(count);
  let topCount = 0;
  for (let i = 0; i < count; i++) {
    const r = rows[i];
    depth[i] = Math.max(0, r.path.length - 1);
    if (depth[i] > maxDepth) maxDepth = depth[i];
    if (r.parent >= 0 && r.parent < count) childCount[r.parent]++;
    else topCount++;
  }
  const childStart = new Int32Array(count + 1);
  for (let i = 0; i < count; i++) childStart[i + 1] = childStart[i] + childCount[i];
  const childList = new Int32Array(childStart[count]);
  const topList = new Int32Array(topCount);
  {
    const fill = childStart.slice(0, count);
    let t = 0;
    for (let i = 0; i < count; i++) {
      const p = rows[i].parent;
      if (p >= 0 && p < count) childList[fill[p]++] = i;
      else topList[t++] = i;
    }
  }
  let topSum = 0;
  for (let t = 0; t < topCount; t++) topSum += rows[topList[t]].total;
  const grandTotal = data.total > 0 ? data.total : topSum;
  const names = rows.map(function (r) { return String(r.path[r.path.length - 1]); });
  const lowerNames = names.map(function (s) { return s.toLowerCase(); });
