// A picture of the page in a phone-shaped landscape viewport, for the README:
//   NODE_PATH=~/.cache/videobingo-web/node/node_modules node web/shoot.js OUT.png [SECONDS]
// Serves build-web/site on the loopback address, opens it with seed 8, taps PLAY on the menu
// and the play button, and takes the picture SECONDS (default 4) after the tap.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const site = path.resolve(__dirname, '..', 'build-web', 'site');
const [out, seconds = '4'] = process.argv.slice(2);
if (!out) {
  console.error('usage: node web/shoot.js OUT.png [SECONDS]');
  process.exit(2);
}

const server = http.createServer((request, response) => {
  let name = new URL(request.url, 'http://localhost').pathname;
  if (name.endsWith('/')) {
    name += 'index.html';
  }
  const file = path.join(site, path.normalize(decodeURIComponent(name)));
  fs.readFile(file.startsWith(site + path.sep) ? file : '', (error, body) => {
    const type = { '.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html' };
    response.writeHead(error ? 404 : 200, { 'Content-Type': type[path.extname(file)] || '' });
    response.end(error ? undefined : body);
  });
});

server.listen(0, '127.0.0.1', async () => {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(`http://127.0.0.1:${server.address().port}/?seed=8`);
    await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null);
    const tap = async (word) => {
      await page.waitForFunction((w) => window.bingo.locate(w) !== null, {}, word);
      const at = await page.evaluate((w) => window.bingo.locate(w), word);
      await page.touchscreen.tap(at.x, at.y);
    };
    await tap('menu.play');
    await tap('play');
    await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    server.close();
  }
});
