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

  // The picture: the spread of Assemble over the ranks, a hover on Factor.
  await header.click();
  await page.locator(`#summary-body tr[data-row="${rowOf(['Time step', 'Solve', 'Assemble'])}"]`).click();
  await page.locator('#breadcrumb button', { hasText: 'All' }).click();
  target = centre((await bars()).find((b) => b.row === rowOf(['Time step', 'Solve', 'Factor'])));
  await page.mouse.move(target.x, target.y);
  if (args.screenshot) await page.screenshot({ path: args.screenshot, fullPage: true });

  assert.deepEqual(refused, [], 'the page asked for nothing from outside');
} finally {
  await browser.close();
}
assert.deepEqual(problems, [], 'no console error');
console.log('kivreport page in Chromium: all checks passed');
