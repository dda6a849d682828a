// The game's page in Debian's Chromium, headless, in a phone-shaped landscape viewport with
// touch: it loads cleanly, draws the menu, plays a hand by taps, keeps the balance over a
// reload, keeps the back gesture inside the game, and opens with no network once visited.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.BINGO_WEB_SITE || path.join(root, 'build-web', 'site');
const chromium = process.env.BINGO_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const shots = path.join(path.dirname(site), 'shots');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site on a port of the loopback address, as ./web.sh serves it.
function serve() {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits until the game's state satisfies the condition; the last state read.
async function until(page, condition, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let state = {};
  while (Date.now() < end) {
    state = await page.evaluate(() => window.bingo.state());
    if (condition(state)) {
      return state;
    }
    await sleep(100);
  }
  assert.fail(`${what}: not reached in ${timeoutMs} ms; last state ${JSON.stringify(state)}`);
}

// Taps the button a press-script word names, once it is shown.
async function tap(page, word) {
  await page.waitForFunction((w) => window.bingo.locate(w) !== null, { timeout: 10000 }, word)
    .catch(() => assert.fail(`${word} is not shown`));
  const at = await page.evaluate((w) => window.bingo.locate(w), word);
  await page.touchscreen.tap(at.x, at.y);
}

// Opens the page and waits for its first frame; what the console and the network said comes
// back in `problems`.
async function open(context, url) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.goto(url);
  await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
  return { page, problems };
}

// The colour of the screenshot at page position `at`, as [r, g, b].
async function colourAt(page, at) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png, x, y, ratio) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const d = context.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, shot, at.x, at.y, viewport.deviceScaleFactor);
}

let server;
let browser;
let base;

test.before(async () => {
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox does not run as root.
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  fs.mkdirSync(shots, { recursive: true });
});

test.after(async () => {
  await browser?.close();
  server?.close();
});

test('the whole download is under 8 MB', (t) => {
  const served = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/'\.\/[^']+'/g)
    .map((quoted) => quoted.slice(3, -1));
  assert.ok(served.includes('videobingo.wasm') && served.includes('videobingo.data'));
  const bytes = served.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  t.diagnostic(`download: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB) in ${served.length} files`);
  assert.ok(bytes < 8 * 1024 * 1024, `${bytes} bytes`);
});

test('the page loads with no error, draws the menu, and plays a hand by taps', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, `${base}?seed=8`);
    const firstFrame = await page.evaluate(() => window.bingo.firstFrameMs);
    t.diagnostic(`first frame ${firstFrame.toFixed(0)} ms after the page was opened`);
    await until(page, (s) => s.screen === 'menu', 'the menu');

    // The canvas fills the viewport at the device's pixel ratio.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    assert.deepEqual(canvas, {
      width: viewport.width * viewport.deviceScaleFactor,
      height: viewport.height * viewport.deviceScaleFactor,
    });

    // The menu's buttons are drawn where the game takes their taps, in their colours.
    await sleep(500);
    await page.screenshot({ path: path.join(shots, 'menu.png') });
    const green = await colourAt(page, await page.evaluate(() => window.bingo.locate('menu.play')));
    const orange = await colourAt(page, await page.evaluate(() => window.bingo.locate('menu.credit')));
    const violet = await colourAt(page, await page.evaluate(() => window.bingo.locate('menu.help')));
    assert.ok(green[1] > green[0] + 40 && green[1] > green[2] + 40, `PLAY is ${green}`);
    assert.ok(orange[0] > orange[2] + 60 && orange[0] > orange[1], `MORE CREDITS is ${orange}`);
    assert.ok(violet[2] > violet[1] + 30 && violet[0] > violet[1] + 10, `HOW TO PLAY is ${violet}`);

    // A finger dragged off the button before it lifts presses nothing.
    const play = await page.evaluate(() => window.bingo.locate('menu.play'));
    await page.touchscreen.touchStart(play.x, play.y);
    await page.touchscreen.touchMove(play.x, play.y + 120);
    await page.touchscreen.touchEnd();
    await sleep(500);
    assert.equal((await until(page, () => true, 'a state')).screen, 'menu');

    await tap(page, 'menu.play');
    const before = await until(page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen');
    const stake = Number(before.bet);
    assert.ok(stake > 0, `bet ${before.bet}`);
    await tap(page, 'play');
    const dropping = await until(page, (s) => Number(s.credit) === Number(before.credit) - stake,
      'the stake taken');
    assert.equal(Number(dropping.hands), Number(before.hands) + 1);

    // Frames while the balls drop.
    const start = await page.evaluate(() => ({ frame: window.bingo.state().frame, at: performance.now() }));
    await sleep(3000);
    const end = await page.evaluate(() => ({ frame: window.bingo.state().frame, at: performance.now() }));
    const rate = ((end.frame - start.frame) * 1000) / (end.at - start.at);
    t.diagnostic(`${rate.toFixed(1)} frames a second while the balls drop`);
    await page.screenshot({ path: path.join(shots, 'drop.png') });

    await until(page, (s) => s.balls === '30', 'the thirty balls', 60000);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('in portrait the game waits for landscape, then adapts to it', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
    await page.goto(base);
    await page.waitForFunction(() => !document.getElementById('turn').hidden, { timeout: 30000 });
    await sleep(1000);
    assert.equal(await page.evaluate(() => window.bingo.started), false);
    await page.setViewport(viewport);
    await page.waitForFunction(() => window.bingo.firstFrameMs !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), true);
    // 844 x 390 CSS px is a phone held sideways.
    await until(page, (s) => s.screen === 'menu' && s.layout === 'compact', 'the compact menu');
  } finally {
    await context.close();
  }
});

test('a reload keeps the balance', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, `${base}?seed=3`);
    await tap(page, 'menu.play');
    const before = await until(page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen');
    await tap(page, 'extra');  // TURBO: the hand at top speed
    await until(page, (s) => s.balls === '30', 'the thirty balls', 60000);
    // Close an extra phase, so the prize is paid and saved; then let the count-up end.
    await sleep(1500);
    const afterBalls = await until(page, () => true, 'a state');
    t.diagnostic(`after the balls: ${JSON.stringify(afterBalls)}`);
    if (afterBalls['one ball to go'] !== '' && afterBalls['one ball to go'] !== '0') {
      await tap(page, 'play');
    }
    let settled = await until(page, () => true, 'a state');
    for (let same = 0; same < 15;) {
      await sleep(200);
      const now = await until(page, () => true, 'a state');
      same = now.credit === settled.credit && now.win === settled.win ? same + 1 : 0;
      settled = now;
    }
    assert.notEqual(settled.credit, before.credit, 'the hand changed nothing');
    await page.waitForFunction(() => window.bingo.storageIdle(), { timeout: 10000 });

    await page.reload();
    await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
    await until(page, (s) => s.screen === 'menu', 'the menu after the reload');
    await tap(page, 'menu.play');
    const after = await until(page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen after the reload');
    assert.equal(after.credit, settled.credit);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the back gesture and Escape go back in the game and never leave the page', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, base);
    const url = page.url();
    await until(page, (s) => s.screen === 'menu', 'the menu');
    await tap(page, 'menu.help');
    await until(page, (s) => s.screen === 'help', 'the help screen');
    await page.evaluate(() => window.history.back());
    await until(page, (s) => s.screen === 'menu', 'back on the menu');
    // Back and Escape on the menu quit the desktop game; here they change nothing.
    await page.keyboard.press('Escape');
    await page.evaluate(() => window.history.back());
    const frame = (await until(page, () => true, 'a state')).frame;
    await sleep(1000);
    const later = await until(page, (s) => s.frame > frame, 'frames going on');
    assert.equal(later.screen, 'menu');
    assert.equal(page.url(), url);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a second tab of the same browser does not start a second game', async () => {
  const context = await browser.createBrowserContext();
  try {
    await open(context, base);
    const second = await context.newPage();
    await second.setViewport(viewport);
    await second.goto(base);
    await second.waitForFunction(
      () => document.getElementById('status').textContent.includes('another tab'), { timeout: 30000 });
    await sleep(500);
    assert.equal(await second.evaluate(() => window.bingo.started), false);
  } finally {
    await context.close();
  }
});

test('once visited, the game opens with no network', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page } = await open(context, base);
    // Ready once the service worker has stored the files and taken the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
    await until(page, (s) => s.screen === 'menu', 'the menu with no network');
  } finally {
    await context.close();
  }
});
