// Opens the page that `kivreport html` writes in headless Chromium, with
// every request other than the page itself refused, and checks the chart,
// zoom, search, table and spread strip the way a person would use them.
//
// node page_test.mjs --host HOST --kivreport KIVREPORT --out DIR
//                    [--chromium PATH] [--screenshot PNG]
// HOST writes the reports (DIR/rank-0.txt ...), KIVREPORT turns them into
// DIR/report.html. Exits non-zero on the first failed check.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

function options(argv) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
      throw new Error('bad argument ' + argv[i]);
    }
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const needed of ['host', 'kivreport', 'out']) {
    if (!out[needed]) throw new Error('missing --' + needed);
  }
  return out;
}

// The browser named on the command line or in KIVREPORT_CHROMIUM, else the
// first Chromium on PATH.
function findChromium(given) {
  const named = given || process.env.KIVREPORT_CHROMIUM;
  if (named) return named;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'chrome'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH');
}

const args = options(process.argv.slice(2));
fs.mkdirSync(args.out, { recursive: true });
const prefix = path.join(args.out, 'rank');
execFileSync(args.host, [prefix], { stdio: 'inherit' });
// Relative names, as a user in the reports' folder gives them: the page
// (and its screenshot) shows them.
const reports = [0, 1, 2].map((r) => `rank-${r}.txt`);
const pagePath = path.join(args.out, 'report.html');
execFileSync(args.kivreport, ['html', ...reports, '-o', 'report.html'],
             { stdio: 'inherit', cwd: args.out });
const pageUrl = pathToFileURL(pagePath).href;

const isRoot = process.getuid?.() === 0;
const browser = await chromium.launch({
  executablePath: findChromium(args.chromium),
  // The sandbox stays on, except as root, where Chromium cannot start with it.
  chromiumSandbox: !isRoot,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update',
         '--disable-sync'],
});
const problems = [];
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.setOffline(true);
  const refused = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url === pageUrl) return route.continue();
    refused.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));

  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  const data = await page.evaluate(() =>
    JSON.parse(document.getElementById('kivreport-data').textContent));
  const rows = data.rows;
  assert.equal(data.inputs.length, 3, 'three inputs');
  assert.ok(rows.length >= 10, 'the reports hold at least ten call paths');
  assert.ok(rows.some((r) => r.kind === 'hidden'), 'time of timers of 1 ms or less');
  const nameOf = (i) => rows[i].path[rows[i].path.length - 1];
  const rowOf = (names) => {
    const i = rows.findIndex((r) => JSON.stringify(r.path) === JSON.stringify(names));
    assert.ok(i >= 0, 'row ' + names.join('/'));
    return i;
  };
  const bars = () => page.evaluate(() => window.kivreport.bars());
  const canvasBox = await page.locator('#chart').boundingBox();

  // The heading gives the longest input first, then the sum over them.
  const secondsText = (v) => (v >= 1 ? v.toFixed(3) : v.toPrecision(3));
  const longest = Math.max(...data.inputs.map((input) => input.total));
  assert.ok(longest < data.total, 'the sum over ranks exceeds the longest');
  assert.match(await page.locator('#heading').innerText(),
               new RegExp(`^kivreport: 3 inputs \\(${secondsText(longest)} s in the longest input, ` +
                          `${secondsText(data.total)} s summed over inputs, ${rows.length} call paths\\); ` +
                          'bars: mean per input$'));

  // One bar per call path, each drawn (its middle is not blank canvas).
  const all = await bars();
  assert.deepEqual(all.map((b) => b.row).sort((a, b) => a - b), rows.map((_, i) => i),
                   'one bar per call path');
  const blank = await page.evaluate((list) => {
    const canvas = document.getElementById('chart');
    const ctx = canvas.getContext('2d');
    const scale = canvas.width / canvas.clientWidth;
    return list.filter((b) => {
      const pixel = ctx.getImageData(Math.floor((b.x + b.width / 2) * scale),
                                     Math.floor((b.y + b.height / 2) * scale), 1, 1).data;
      return pixel[3] === 0;
    }).map((b) => b.row);
  }, all);
  assert.deepEqual(blank, [], 'every bar is painted');

  // Hover shows the figures of the bar under the mouse.
  const solve = rowOf(['Time step', 'Solve']);
  const centre = (bar) => ({ x: canvasBox.x + bar.x + bar.width / 2,
                             y: canvasBox.y + bar.y + bar.height / 2 });
  let target = centre(all.find((b) => b.row === solve));
  await page.mouse.move(target.x, target.y);
  const tip = await page.locator('#tooltip').innerText();
  assert.match(tip, /Solve/);
  assert.match(tip, /share of total/);
  assert.match(tip, /self seconds/);
  // Over several inputs the bars give the mean per input, and the switch
  // gives the sums over them.
  const perInput = secondsText(rows[solve].total / data.inputs.length);
  const summed = secondsText(rows[solve].total);
  assert.match(tip, new RegExp(`^seconds per input\\s+${perInput}$`, 'm'));
  assert.match(tip, new RegExp(`^seconds summed\\s+${summed}$`, 'm'));
  await page.locator('#sums').check();
  assert.match(await page.locator('#heading').innerText(), /; bars: sums over the inputs$/);
  await page.mouse.move(target.x + 1, target.y);
  const sumsTip = await page.locator('#tooltip').innerText();
  assert.ok(sumsTip.indexOf('seconds summed') < sumsTip.indexOf('seconds per input'),
            'the sums come first');
  assert.match(sumsTip, new RegExp(`^seconds per input\\s+${perInput}$`, 'm'));
  await page.locator('#sums').uncheck();
  await page.mouse.move(target.x, target.y);

  // A click zooms: the clicked bar spans the width, its children fit in it.
  await page.mouse.click(target.x, target.y);
  assert.equal(await page.evaluate(() => window.kivreport.zoom()), solve);
  const zoomed = await bars();
  const solveBar = zoomed.find((b) => b.row === solve);
  assert.ok(Math.abs(solveBar.x) < 0.5 && Math.abs(solveBar.width - canvasBox.width) < 1,
            `zoomed bar spans the width: x ${solveBar.x}, width ${solveBar.width}`);
  const children = zoomed.filter((b) => rows[b.row].parent === solve);
  assert.ok(children.length >= 2, 'the children of Solve are shown');
  assert.ok(children.reduce((s, b) => s + b.width, 0) <= solveBar.width + 0.5);
  assert.ok(!zoomed.some((b) => b.row === rowOf(['Setup'])), 'other subtrees leave the view');
  assert.deepEqual(await page.locator('#breadcrumb button').allInnerTexts(),
                   ['All', 'Time step', 'Solve']);
  // With several inputs the strip shows the selected path's spread.
  assert.ok(await page.locator('#spread').isVisible(), 'spread strip shown');
  assert.match(await page.locator('#spread-figures').innerText(), /in 3 of 3 inputs/);
  await page.locator('#breadcrumb button', { hasText: 'All' }).click();
  assert.equal(await page.evaluate(() => window.kivreport.zoom()), -1);
  assert.equal((await bars()).length, rows.length, 'zoomed back out');

  // Search highlights the matching bars and tells their share of the total.
  async function search(text) {
    await page.locator('#search').fill(text);
    await page.locator('#search').press('Enter');
  }
  for (const query of ['factor', '</script>', 'rank 1 only', 'nothing like it']) {
    await search(query);
    const expected = rows.filter((r, i) => nameOf(i).toLowerCase().includes(query)).length;
    const lit = (await bars()).filter((b) => b.highlighted).length;
    assert.equal(lit, expected, `bars highlighted for "${query}"`);
    assert.equal(await page.locator('#summary-body tr').count(), expected,
                 `table rows for "${query}"`);
  }
  await search('factor');
  const factorShare = rows.filter((r, i) => nameOf(i) === 'Factor')
    .reduce((s, r) => s + r.total, 0) / data.total;
  assert.match(await page.locator('#search-result').innerText(),
               new RegExp(`${(100 * factorShare).toFixed(1)}% of total`));
  await search('');

  // Names from the data stay text: the markup in a name is shown, not run.
  assert.equal(await page.locator('b.x').count(), 0, 'no element from a name');
  assert.ok((await page.locator('#summary-body td').allInnerTexts())
    .some((t) => t.includes('</script><b class="x">\'Halo\' & <!-- exchange</b>')));
  assert.ok(rows.some((r) => r.path.some((n) => n.includes('\ufffd'))),
            'bytes that are not UTF-8 arrive as U+FFFD');

  // Sorting by total orders the table, both ways.
  const header = page.locator('#summary-head th', { hasText: 'Total s' });
  const tableTotals = async () => (await page.locator('#summary-body tr')
    .evaluateAll((trs) => trs.map((tr) => Number(tr.dataset.row))))
    .map((i) => rows[i].total);
  await page.locator('#summary-head th', { hasText: 'Count' }).click();
  await header.click();
  let totals = await tableTotals();
  assert.equal(totals.length, Math.min(rows.length, 100));
  assert.ok(totals.every((t, k) => k === 0 || totals[k - 1] >= t), 'descending: ' + totals);
  assert.equal(await header.getAttribute('aria-sort'), 'descending');
  await header.click();
  totals = await tableTotals();
  assert.ok(totals.every((t, k) => k === 0 || totals[k - 1] <= t), 'ascending: ' + totals);

  // A table row selects its path: here one that only one input holds.
  const only = rows.findIndex((r, i) => nameOf(i).startsWith('Rank 1 only'));
  await page.locator(`#summary-body tr[data-row="${only}"]`).click();
  assert.equal(await page.evaluate(() => window.kivreport.selected()), only);
  assert.match(await page.locator('#spread-figures').innerText(), /in 1 of 3 inputs/);

  // The strip marks the median and the p90 of Assemble's totals, here
  // computed from the ranks' totals by linear interpolation.
  const assemble = rowOf(['Time step', 'Solve', 'Assemble']);
  await page.locator(`#summary-body tr[data-row="${assemble}"]`).click();
  const sorted = rows[assemble].per_input.slice().sort((a, b) => a - b);
  const expected = { median: sorted[1], p90: sorted[1] + 0.8 * (sorted[2] - sorted[1]) };
  const lines = await page.evaluate(() => window.kivreport.spreadLines());
  for (const what of ['median', 'p90']) {
    const line = lines.find((l) => l.what === what);
    assert.ok(line, `the strip marks the ${what}`);
    assert.ok(Math.abs(line.value - expected[what]) < 1e-9, `${what}: ${line.value} vs ${expected[what]}`);
    assert.ok(Math.abs(rows[assemble].over_inputs[what] - expected[what]) < 1e-9, `${what} in the data`);
  }
  assert.match(await page.locator('#spread-figures').innerText(), /median .* p90 /);

  // A path whose total may be low (the calls under a millisecond in Solve
  // may be more of it) is hatched: stripes along the top of its bar, where
  // a plain bar has one colour; the table marks it.
  await page.locator('#breadcrumb button', { hasText: 'All' }).click();
  await page.mouse.move(0, 0);
  const stripes = await page.evaluate(() => {
    const canvas = document.getElementById('chart');
    const ctx = canvas.getContext('2d');
    const scale = canvas.width / canvas.clientWidth;
    const rows = window.kivreport.data.rows;
    const selected = window.kivreport.selected();
    return window.kivreport.bars().filter((b) => b.width > 30 && b.row !== selected).map((b) => {
      const y = Math.floor((b.y + 1) * scale);
      const colours = new Set();
      for (let x = Math.ceil((b.x + 2) * scale); x < (b.x + b.width - 3) * scale; x++) {
        colours.add(Array.from(ctx.getImageData(x, y, 1, 1).data).join(','));
      }
      return { row: b.row, low: rows[b.row].may_be_low === true, kind: rows[b.row].kind,
               colours: colours.size };
    });
  });
  assert.ok(stripes.some((b) => b.low), 'some bar may be low');
  for (const bar of stripes) {
    if (bar.low) assert.ok(bar.colours > 1, `bar ${bar.row}, which may be low, is striped`);
    else if (bar.kind === 'timer') assert.equal(bar.colours, 1, `bar ${bar.row} is plain`);
  }
  assert.ok(await page.locator('#table-marks').isVisible(), 'the marks are explained');
  assert.ok((await page.locator('#summary-body td').allInnerTexts()).some((t) => /\d\+$/.test(t)),
            'a figure marked as possibly low');

  // The picture: the spread of Assemble over the ranks, a hover on Factor.
  await header.click();
  await page.locator(`#summary-body tr[data-row="${rowOf(['Time step', 'Solve', 'Assemble'])}"]`).click();
  await page.locator('#breadcrumb button', { hasText: 'All' }).click();
  target = centre((await bars()).find((b) => b.row === rowOf(['Time step', 'Solve', 'Factor'])));
  await page.mouse.move(target.x, target.y);
  if (args.screenshot) await page.screenshot({ path: args.screenshot, fullPage: true });

  assert.deepEqual(refused, [], 'the page asked for nothing from outside');

  // A name of 10,000 characters and a title of 2,000: the page stays as wide
  // as the window whatever is chosen, hovered or zoomed, and so does the
  // tooltip.
  const longPrefix = path.join(args.out, 'long');
  execFileSync(args.host, ['--long-names', longPrefix], { stdio: 'inherit' });
  execFileSync(args.kivreport, ['html', 'long-0.txt', 'long-1.txt', '-o', 'long.html'],
               { stdio: 'inherit', cwd: args.out });
  const longUrl = pathToFileURL(path.join(args.out, 'long.html')).href;
  await context.unroute('**/*');
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url === longUrl) return route.continue();
    refused.push(url);
    return route.abort();
  });
  await page.goto(longUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  const viewport = page.viewportSize();
  const pageWidth = () => page.evaluate(() => document.documentElement.scrollWidth);
  const fitsTheWindow = async (when) => {
    const width = await pageWidth();
    assert.ok(width <= viewport.width, `${when}: the page is ${width} px wide`);
  };
  await fitsTheWindow('opened');
  const longRows = await page.evaluate(() => window.kivreport.data.rows);
  const long = longRows.findIndex((r) => r.path[r.path.length - 1].length === 10000);
  assert.ok(long >= 0, 'a row of the long name');
  await page.locator(`#summary-body tr[data-row="${long}"]`).click();
  assert.equal(await page.evaluate(() => window.kivreport.selected()), long);
  assert.ok(await page.locator('#spread').isVisible(), 'spread strip of the long name');
  await fitsTheWindow('its row chosen');
  const longBox = await page.locator('#chart').boundingBox();
  const longBar = (await bars()).find((b) => b.row === long);
  await page.mouse.move(longBox.x + longBar.x + longBar.width / 2,
                        longBox.y + longBar.y + longBar.height / 2);
  const tipBox = await page.locator('#tooltip').boundingBox();
  assert.ok(tipBox && tipBox.width <= viewport.width && tipBox.height <= viewport.height / 2,
            `the tooltip fits: ${JSON.stringify(tipBox)}`);
  await page.mouse.click(longBox.x + longBar.x + longBar.width / 2,
                         longBox.y + longBar.y + longBar.height / 2);
  assert.equal(await page.evaluate(() => window.kivreport.zoom()), long);
  await fitsTheWindow('zoomed to it');
  for (const id of ['#heading', '#spread-path', '#breadcrumb']) {
    const box = await page.locator(id).boundingBox();
    assert.ok(box.height <= viewport.height / 4, `${id} is ${box.height} px high`);
  }
  assert.deepEqual(refused, [], 'the long page asked for nothing from outside');
} finally {
  await browser.close();
}
assert.deepEqual(problems, [], 'no console error');
console.log('kivreport page in Chromium: all checks passed');
