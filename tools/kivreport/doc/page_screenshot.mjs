// Takes the README's picture of the html page: three ranks that the page
// test's host writes through the library, with the names a user would give,
// opened in headless Chromium with every request but the page's own
// refused; the spread of Assemble over the ranks, a hover on Factor. Run by
// retake-page-screenshot.sh beside this file, or by hand after `npm ci` in
// tests/kivreport/browser:
//
// node page_screenshot.mjs --host HOST --kivreport KIVREPORT --out DIR
//                          --screenshot PNG [--chromium PATH] [--width PX]
//
// Fails, and writes no picture, when the page no longer shows what the
// README says it shows: a hatched bar, a range on the hover, the whole
// table within the window.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../../tests/kivreport/browser/package.json'));
const { chromium } = require('playwright-core');

const WINDOW_HEIGHT = 900;
// Pixels kept below the table, as on the page's other sides.
const MARGIN = 16;

function options(argv) {
  const out = { width: '1320' };
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
      throw new Error('bad argument ' + argv[i]);
    }
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const needed of ['host', 'kivreport', 'out', 'screenshot']) {
    if (!out[needed]) throw new Error('missing --' + needed);
    // The tool runs in the reports' folder: its path must not be relative.
    out[needed] = path.resolve(out[needed]);
  }
  return out;
}

// The browser named on the command line, else the first Chromium on PATH.
function findChromium(given) {
  if (given) return given;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; give --chromium');
}

const args = options(process.argv.slice(2));
fs.mkdirSync(args.out, { recursive: true });
execFileSync(args.host, ['--plain-names', path.join(args.out, 'rank')], { stdio: 'inherit' });
// Relative names, as a user in the reports' folder gives them: the page
// shows them.
execFileSync(args.kivreport, ['html', 'rank-0.txt', 'rank-1.txt', 'rank-2.txt', '-o', 'report.html'],
             { stdio: 'inherit', cwd: args.out });
const pageUrl = pathToFileURL(path.join(args.out, 'report.html')).href;

const browser = await chromium.launch({
  executablePath: findChromium(args.chromium),
  // The sandbox stays on, except as root, where Chromium cannot start with it.
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--hide-scrollbars',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const context = await browser.newContext({
    viewport: { width: Number(args.width), height: WINDOW_HEIGHT },
  });
  await context.setOffline(true);
  await context.route('**/*', (route) =>
    route.request().url() === pageUrl ? route.continue() : route.abort());
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });

  const rows = await page.evaluate(() => window.kivreport.data.rows);
  const rowOf = (names) => {
    const i = rows.findIndex((r) => JSON.stringify(r.path) === JSON.stringify(names));
    assert.ok(i >= 0, 'row ' + names.join('/'));
    return i;
  };
  assert.ok(rows.some((r) => r.may_be_low || r.may_be_high), 'a figure that may be off');

  // The table by total, Assemble chosen (its spread over the ranks), the
  // whole tree back in the chart and the mouse on Factor.
  await page.locator('#summary-head th', { hasText: 'Total s' }).click();
  const assemble = rowOf(['Time step', 'Solve', 'Assemble']);
  await page.locator(`#summary-body tr[data-row="${assemble}"]`).click();
  await page.locator('#breadcrumb button', { hasText: 'All' }).click();
  const factor = rowOf(['Time step', 'Solve', 'Factor']);
  const bar = (await page.evaluate(() => window.kivreport.bars())).find((b) => b.row === factor);
  const box = await page.locator('#chart').boundingBox();
  await page.mouse.move(box.x + bar.x + bar.width / 2, box.y + bar.y + bar.height / 2);
  const tip = await page.locator('#tooltip').innerText();
  assert.match(tip, /^Factor/);
  assert.match(tip, /^true time\s+\S+ to \S+$/m, 'the hover gives the range of Factor');
  assert.equal(await page.evaluate(() => window.kivreport.selected()), assemble);

  const table = await page.locator('#table-section').evaluate((e) =>
    ({ scroll: e.scrollWidth, client: e.clientWidth }));
  assert.ok(table.scroll <= table.client,
            `the table is ${table.scroll} px wide in ${table.client} px: give a larger --width`);
  assert.deepEqual(problems, [], 'no console error');

  // Down to the table's last row and a margin, not the blank rest of the
  // window.
  const bottom = await page.locator('#table-section').evaluate((e) =>
    Math.ceil(e.getBoundingClientRect().bottom + window.scrollY));
  await page.screenshot({
    path: args.screenshot,
    fullPage: true,
    clip: { x: 0, y: 0, width: Number(args.width), height: bottom + MARGIN },
  });
} finally {
  await browser.close();
}
