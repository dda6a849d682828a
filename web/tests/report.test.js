// bingo-sim's HTML report in Debian's Chromium, headless: it opens from its file with
// nothing else (no request leaves the page, no script runs), every plot is drawn at a
// readable size, every figure on the page is the JSON's of the same run, and it prints on A4
// without being cut at the sides.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const sim = process.env.BINGO_SIM ||
  path.join(root, 'build-web', 'host', 'app', 'sim', 'bingo-sim');
const chromium = process.env.BINGO_CHROMIUM || '/usr/bin/chromium';
// A4 at the 96 CSS px to the inch of print.
const a4Width = Math.floor((210 / 25.4) * 96);

let browser;
let folder;

test.before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-report-'));
  const args = [];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
});

test.after(async () => {
  await browser?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// Plays a run and returns its JSON and the path of its report.
function play(name, args) {
  const html = path.join(folder, `${name}.html`);
  const out = execFileSync(sim, [...args, '--threads', '2', '--quiet', '--json', '--report', html],
    { encoding: 'utf8' });
  return { json: JSON.parse(out), html };
}

// The value at a JSON pointer.
function at(json, pointer) {
  return pointer.split('/').slice(1).reduce((v, key) => (v === undefined || v === null ? undefined :
    v[key.replace(/~1/g, '/').replace(/~0/g, '~')]), json);
}

async function open(file) {
  const page = await browser.newPage();
  const outside = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url() === `file://${file}`) {
      request.continue();
    } else {
      outside.push(request.url());
      request.abort();
    }
  });
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 900, height: 1200 });
  await page.goto(`file://${file}`, { waitUntil: 'load' });
  return { page, outside };
}

const runs = [
  { name: 'one', args: ['--hands', '1500000', '--seed', '20261223', '--extra', '3', '--confidence', '99'], plots: 5 },
  { name: 'sweep', args: ['--hands', '70000', '--seed', '7', '--cards', '1,4', '--bet', '1,10', '--extra', '0,11'], plots: 2 + 8 * 5 },
];

for (const run of runs) {
  test(`the report of bingo-sim ${run.args.join(' ')} shows the JSON's figures in every plot`, async () => {
    const { json, html } = play(run.name, run.args);
    const { page, outside } = await open(html);
    try {
      assert.deepEqual(outside, [], 'the report fetched something');
      const plots = await page.$$eval('svg', (svgs) => svgs.map((s) => {
        const box = s.getBoundingClientRect();
        return {
          title: s.getAttribute('aria-label'),
          width: box.width,
          height: box.height,
          marks: s.querySelectorAll('rect, path, polygon').length,
          text: s.textContent,
        };
      }));
      assert.equal(plots.length, run.plots);
      for (const plot of plots) {
        assert.ok(plot.width > 250 && plot.height > 100, `a plot drawn ${plot.width} x ${plot.height}`);
        // Marks beside the frame, or a word on why there is nothing to plot.
        assert.ok(plot.marks >= 2 || /no extra balls bought/.test(plot.text),
          `${plot.title}: nothing drawn in its frame`);
      }

      const figures = await page.$$eval('[data-json]', (elements) =>
        elements.map((e) => ({ pointer: e.getAttribute('data-json'), shown: e.textContent })));
      assert.ok(figures.length > 200, `only ${figures.length} figures`);
      for (const { pointer, shown } of figures) {
        const value = at(json, pointer);
        assert.notEqual(value, undefined, `${pointer} is not in the JSON`);
        if (shown === '–') {
          assert.equal(value, null, pointer);
        } else if (Number.isInteger(value) && !shown.includes('.')) {
          // A seed past 2^53 is read here as the nearest double, as its text is.
          assert.equal(Number.isSafeInteger(value) ? shown : Number(shown),
            Number.isSafeInteger(value) ? String(value) : value, pointer);
        } else {
          const decimals = shown.includes('.') ? shown.length - shown.indexOf('.') - 1 : 0;
          assert.ok(Math.abs(Number(shown) - value) <= 0.5 * 10 ** -decimals + 1e-9,
            `${pointer} shows ${shown}, the JSON has ${value}`);
        }
      }

      // On paper: the page fits A4's width, and prints.
      await page.emulateMediaType('print');
      await page.setViewport({ width: a4Width, height: 1123 });
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= a4Width, `${width} px wide on A4's ${a4Width}`);
      const pdf = await page.pdf({ format: 'A4', printBackground: true });
      assert.ok(pdf.length > 10000, 'an empty print');
    } finally {
      await page.close();
    }
  });
}
