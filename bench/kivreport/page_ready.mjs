// Times the html page of a report of 100,000 call paths in headless
// Chromium: from the start of navigation to the first frame with the chart
// drawn, as the page itself measures it. Run by hand after `npm ci` in
// tests/kivreport/browser:
//   node bench/kivreport/page_ready.mjs --kivreport build/bench/tools/kivreport/kivreport
// It writes the report that kivreport_html_bench parses, times
// `kivreport html` on it, then opens the page several times.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/kivreport/browser/package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf('--' + name);
  return at >= 0 ? args[at + 1] : fallback;
};
const kivreport = option('kivreport');
const runs = Number(option('runs', '5'));
if (!kivreport) throw new Error('usage: page_ready.mjs --kivreport PATH [--runs N] [--chromium PATH]');

// The report of kivreport_html_bench.cc: 1,000 phases of 9 stages of 10
// kernels, 100,000 entries. %g of these values is what toString gives.
const header = 'Bench    Tue Dec 22 16:03:34 2026';
const lines = [header, '-'.repeat(header.length + 1)];
for (let p = 0; p < 1000; p++) {
  lines.push(`  Phase ${p}: ${+(0.9 + (p % 7) * 0.01).toPrecision(6)}`);
  for (let s = 0; s < 9; s++) {
    lines.push(`    Stage ${p}.${s}: 0.1`);
    for (let k = 0; k < 10; k++) {
      lines.push(`      Kernel ${p}.${s}.${k}: ${+(0.002 + (k % 4) * 0.002).toPrecision(6)}`);
    }
  }
}
lines.push('='.repeat(header.length + 1), '', '', '');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kivreport-page-ready-'));
const report = path.join(dir, 'bench.txt');
const page = path.join(dir, 'bench.html');
fs.writeFileSync(report, lines.join('\n'));

// The full path of `name` on PATH, which the driver needs.
function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(name + ' is not on PATH; give --chromium');
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const writes = [];
for (let r = 0; r < runs; r++) {
  const start = process.hrtime.bigint();
  execFileSync(kivreport, ['html', report, '-o', page]);
  writes.push(Number(process.hrtime.bigint() - start) / 1e6);
}
const jsonBytes = execFileSync(kivreport, ['summary', '--format', 'json', report],
                               { maxBuffer: 1 << 30 }).length;
const pageBytes = fs.statSync(page).size;

const browser = await chromium.launch({
  executablePath: option('chromium') || onPath('chromium'),
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const ready = [];
try {
  for (let r = 0; r < runs; r++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href);
    await tab.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
    ready.push(await tab.evaluate(() => window.kivreport.readyMs));
    const bars = await tab.evaluate(() => window.kivreport.bars().length);
    if (bars === 0) throw new Error('no bar drawn');
    await context.close();
  }
} finally {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
const rows = lines.length - 6;
console.log(`entries: ${rows}`);
console.log(`kivreport html (whole command, parse included): median ${median(writes).toFixed(0)} ms of ${runs}`);
console.log(`page ${pageBytes} bytes, JSON ${jsonBytes} bytes, ratio ${(pageBytes / jsonBytes).toFixed(4)}`);
console.log(`ready in Chromium (navigation start to chart drawn): median ${median(ready).toFixed(0)} ms, ` +
            `runs ${ready.map((v) => v.toFixed(0)).join(' ')}`);
