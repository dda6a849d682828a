// A picture of a bingo-sim HTML report as headless Chromium draws it, for the docs:
//   NODE_PATH=~/.cache/videobingo-web/node/node_modules node web/shoot-report.js REPORT.html OUT.png [HEIGHT]
// The page is drawn 820 px wide, from the top down to HEIGHT px
// (default: the whole page).
'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [report, out, height] = process.argv.slice(2);
if (!report || !out) {
  console.error('usage: node web/shoot-report.js REPORT.html OUT.png [HEIGHT]');
  process.exit(2);
}

(async () => {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.setViewport({ width: 820, height: 1000, deviceScaleFactor: 1 });
    await page.goto(`file://${path.resolve(report)}`, { waitUntil: 'load' });
    const full = await page.evaluate(() => document.documentElement.scrollHeight);
    await page.screenshot({
      path: out,
      clip: { x: 0, y: 0, width: 820, height: Math.min(full, Number(height) || full) },
    });
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
