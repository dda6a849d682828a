// The game's page in Debian's Chromium, headless, in phone-shaped viewports with touch: it loads
// cleanly, draws the menu, plays hands by taps on a phone held upright and sideways, goes on
// unharmed when the phone is turned mid-hand, keeps the balance over a reload and a hand in the
// extra phase over a closed tab, keeps the back gesture inside the game, and opens with no
// network once visited.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { readPng } = require('./png');
const { serveSite } = require('./serve');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.BINGO_WEB_SITE || path.join(root, 'build-web', 'site');
// The WebAssembly build folder: its staged programs and the generator's sprites and sounds.
const build = process.env.BINGO_WEB_BUILD || path.join(root, 'build-web', 'wasm');
const chromium = process.env.BINGO_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A phone of today in the hand, upright and sideways, at its pixel ratio of 3.
const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { ...upright, width: 844, height: 390 };
const shots = path.join(path.dirname(site), 'shots');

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
async function open(context, url, view = viewport) {
  const page = await context.newPage();
  await page.setViewport(view);
  const problems = [];
  const logged = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    } else if (message.type() === 'log') {
      logged.push(message.text());
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.goto(url);
  await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
  return { page, problems, logged };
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

// Waits until the credit and the win have stood still for three seconds (the count-ups ended);
// the state then.
async function settle(page) {
  let settled = await until(page, () => true, 'a state');
  for (let same = 0; same < 15;) {
    await sleep(200);
    const now = await until(page, () => true, 'a state');
    same = now.credit === settled.credit && now.win === settled.win ? same + 1 : 0;
    settled = now;
  }
  return settled;
}

// The browser's own back, as the back gesture or button gives it: to the history entry before.
async function browserBack(page) {
  const client = await page.target().createCDPSession();
  const { currentIndex, entries } = await client.send('Page.getNavigationHistory');
  assert.ok(currentIndex > 0, 'no history entry left before the game');
  await client.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
  await client.detach();
  await sleep(300);
}

// Turns the phone and waits for the game to take its layout for the new shape.
async function turn(page, view) {
  await page.setViewport(view);
  const layout = view.height > view.width ? 'portrait' : 'compact';
  await until(page, (s) => s.layout === layout, `the ${layout} layout`);
}

// The first hand of seed 8, by taps: PLAY on the menu, play (or TURBO), one extra ball in the
// extra phase the hand opens, and the hand closed. turns.drop, turns.extra and turns.rolling
// are shapes to turn the phone to in the middle of the drop, in the extra phase, and while the
// extra ball rolls. The state once the prize is counted in.
async function playTheFirstHand(page, { turbo = false, turns = {} } = {}) {
  await tap(page, 'menu.play');
  const before = await until(page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen');
  await tap(page, turbo ? 'extra' : 'play');
  await until(page, (s) => Number(s.credit) < Number(before.credit), 'the stake taken');
  if (turns.drop) {
    await sleep(1500);
    assert.ok(Number((await until(page, () => true, 'a state')).balls) < 30, 'the drop is over');
    await turn(page, turns.drop);
  }
  await until(page, (s) => s.balls === '30' && s['one ball to go'] !== '', 'the extra phase', 60000);
  await sleep(500);
  if (turns.extra) {
    await turn(page, turns.extra);
  }
  // A tap in the very frame the phone turns may land on the new layout and miss, as it would
  // for a player: the phone turns once the ball is bought.
  const offered = await until(page, () => true, 'a state');
  await tap(page, 'extra');
  await until(page, (s) => Number(s.credit) < Number(offered.credit), 'the extra ball bought');
  if (turns.rolling) {
    await turn(page, turns.rolling);
  }
  await until(page, (s) => s.balls === '31', 'the extra ball', 30000);
  await sleep(1500);
  const open = await until(page, () => true, 'a state');
  await tap(page, 'play');
  const after = await settle(page);
  // The first hand of seed 8 wins a little, which closing the hand pays.
  assert.ok(Number(after.credit) > Number(open.credit), 'the hand is closed and paid');
  assert.equal(after.hands, '1');
  return after;
}

let server;
let browser;
let base;

test.before(async () => {
  server = await serveSite(site);
  base = server.url;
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
  await server?.close();
});

test('the page loads with no error, draws the menu, and plays a hand by taps', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems, logged } = await open(context, `${base}?seed=8`);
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

    // The menu's buttons are drawn where the game takes their taps, in their colours: below the
    // middle of each, under its caption.
    await sleep(500);
    await page.screenshot({ path: path.join(shots, 'menu.png') });
    const face = async (word) => {
      const at = await page.evaluate((w) => window.bingo.locate(w), word);
      return colourAt(page, { x: at.x, y: at.y + 14 });
    };
    const green = await face('menu.play');
    const orange = await face('menu.credit');
    const violet = await face('menu.help');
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
    // The debug log stays out of the console without ?debug (the portrait test asks for it).
    assert.deepEqual(logged, []);
  } finally {
    await context.close();
  }
});

test('the pictures and sounds the page makes itself are the generator\'s', async () => {
  const context = await browser.createBrowserContext();
  try {
    const { page } = await open(context, base);
    const art = await page.evaluate(() => JSON.parse(document.getElementById('build').textContent).art);
    assert.ok(art.includes('sprites/background.png') && art.includes('sounds/menu_button.wav'), art.join(' '));
    for (const file of art) {
      const made = Buffer.from(await page.evaluate((f) => {
        const bytes = FS.readFile(`/assets/${f}`);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) {
          text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        }
        return btoa(text);
      }, file), 'base64');
      const generated = fs.readFileSync(path.join(build, 'data', 'assets', file));
      if (file.endsWith('.wav')) {
        assert.ok(made.equals(generated), `${file} differs from the generator's`);
        continue;
      }
      // The browser's C library rounds a few functions differently in the last bit: a handful
      // of channels may land one level apart, never more.
      const a = readPng(made);
      const b = readPng(generated);
      assert.deepEqual([a.width, a.height], [b.width, b.height], file);
      let apart = 0;
      for (let i = 0; i < a.pixels.length; i++) {
        const d = Math.abs(a.pixels[i] - b.pixels[i]);
        assert.ok(d <= 1, `${file}: channel ${i} is ${a.pixels[i]}, the generator's ${b.pixels[i]}`);
        apart += d;
      }
      assert.ok(apart <= a.pixels.length / 10000, `${file}: ${apart} channels one level apart`);
    }
  } finally {
    await context.close();
  }
});

test('on a phone held upright and sideways the whole hand is played by taps', async () => {
  const ends = [];
  for (const [view, layout] of [[upright, 'portrait'], [sideways, 'compact']]) {
    const context = await browser.createBrowserContext();
    try {
      const { page, problems } = await open(context, `${base}?seed=8`, view);
      await until(page, (s) => s.screen === 'menu' && s.layout === layout, `the ${layout} menu`);
      ends.push((await playTheFirstHand(page, { turbo: true })).credit);
      await page.screenshot({ path: path.join(shots, `${layout}-hand.png`) });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  assert.equal(ends[0], ends[1], 'the same hand ends with the same balance in either shape');
});

test('on an upright phone the help, its pages and the figures open by taps and close by back', async () => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, base, upright);
    await until(page, (s) => s.screen === 'menu', 'the menu');
    await tap(page, 'menu.help');
    await until(page, (s) => s.screen === 'help', 'the help screen');
    for (let page2 = 0; page2 < 2; ++page2) {
      await tap(page, 'page.next');
      await sleep(300);
    }
    await page.screenshot({ path: path.join(shots, 'portrait-help.png') });
    await browserBack(page);
    await until(page, (s) => s.screen === 'menu', 'back on the menu');
    await tap(page, 'menu.figures');
    await until(page, (s) => s.screen === 'figures', 'the figures');
    await browserBack(page);
    await until(page, (s) => s.screen === 'menu', 'back on the menu again');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('turning the phone in the middle of a drop and in the extra phase loses nothing', async () => {
  const ends = [];
  for (const turns of [{}, { drop: sideways, extra: upright, rolling: sideways }]) {
    const context = await browser.createBrowserContext();
    try {
      const { page, problems } = await open(context, `${base}?seed=8`, upright);
      await until(page, (s) => s.screen === 'menu', 'the menu');
      const end = await playTheFirstHand(page, { turns });
      ends.push(end.credit);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  assert.equal(ends[1], ends[0], 'the turned phone ends the hand with the same balance');
});

test('the back gesture five times on the play screen and on the menu never leaves the game', async () => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, base, upright);
    const url = page.url();
    await until(page, (s) => s.screen === 'menu', 'the menu');
    await tap(page, 'menu.play');
    await until(page, (s) => s.screen === 'play', 'the play screen');
    for (let i = 0; i < 5; ++i) {
      await browserBack(page);
    }
    await until(page, (s) => s.screen === 'menu', 'the menu, by the first back');
    for (let i = 0; i < 5; ++i) {
      await browserBack(page);
    }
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
    const settled = await settle(page);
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

test('a tab closed in the extra phase and opened again comes back to the same hand', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await open(context, `${base}?seed=8`);
    await tap(page, 'menu.play');
    await until(page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen');
    await tap(page, 'extra');  // TURBO: this seed's first hand opens the extra phase
    await until(page, (s) => s.balls === '30' && s['one ball to go'] !== '', 'the extra phase', 60000);
    await sleep(500);
    await tap(page, 'extra');  // one extra ball bought
    const open31 = await until(page, (s) => s.balls === '31', 'the extra ball', 30000);
    await sleep(1500);  // the ball settles; the next price is shown
    const stood = await until(page, () => true, 'a state');
    t.diagnostic(`before the close: ${JSON.stringify(stood)}`);
    assert.equal(stood.balls, open31.balls);
    // Hidden, the page sends what the game saved to the storage at once.
    await page.waitForFunction(() => window.bingo.storageIdle(), { timeout: 10000 });
    const copies = await page.evaluate(() => Module.bingoStorage.copies);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await page.waitForFunction((n) => Module.bingoStorage.copies > n, { timeout: 10000 }, copies);
    await page.close();

    const again = await open(context, base);
    await tap(again.page, 'menu.play');
    const back = await until(again.page, (s) => s.screen === 'play' && s.credit !== '', 'the play screen again');
    for (const counter of ['credit', 'win', 'balls', 'one ball to go']) {
      assert.equal(back[counter], stood[counter], counter);
    }
    // The hand goes on: cancelling it pays its prize.
    await tap(again.page, 'play');
    await until(again.page, (s) => Number(s.credit) === Number(stood.credit) + Number(stood.win),
      'the prize paid', 60000);
    assert.deepEqual([...problems, ...again.problems], []);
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

// The inputs of the site step, from the WebAssembly build's cache, to write a second build.
function siteInputs() {
  const cache = fs.readFileSync(path.join(build, 'CMakeCache.txt'), 'utf8');
  const value = (name) => new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm').exec(cache)[1];
  return [
    `-DICONS=${path.join(build, 'data', 'assets', 'web')}`,
    `-DSOUNDS=${path.join(build, 'data', 'assets', 'sounds')}`,
    `-DDRAWN=${value('BINGO_WEB_DRAWN_SPRITES').replace(/;/g, ',')}`,
    `-DCACHE=${value('BINGO_WEB_SITE_CACHE')}`,
    `-DPYTHON=${value('BINGO_PYTHON3')}`,
  ];
}

test('after an update, a returning visitor plays the new build at the next visit', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'videobingo-update-'));
  const context = await browser.createBrowserContext();
  let live;
  try {
    // A second build of the site with a changed page script.
    const source = path.join(work, 'web');
    fs.cpSync(path.join(root, 'web'), source, { recursive: true });
    fs.appendFileSync(path.join(source, 'page.js'), "\nwindow.bingoBuildNote = 'the second build';\n");
    const stage = path.join(work, 'stage');
    fs.cpSync(path.join(build, 'stage'), stage, { recursive: true });
    const second = path.join(work, 'second');
    execFileSync('cmake', [`-DSOURCE=${source}`, `-DSTAGE=${stage}`, `-DSITE=${second}`, ...siteInputs(),
      '-P', path.join(source, 'WriteSite.cmake')], { stdio: ['ignore', 'ignore', 'inherit'] });
    const secondCache = /videobingo-[0-9a-f]+/.exec(fs.readFileSync(path.join(second, 'sw.js'), 'utf8'))[0];

    const served = path.join(work, 'served');
    fs.cpSync(site, served, { recursive: true });
    live = await serveSite(served);
    const { page } = await open(context, live.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.equal(await page.evaluate(() => window.bingoBuildNote), undefined);

    // The update reaches the server; the next visit runs it, and it is what plays offline.
    fs.rmSync(served, { recursive: true });
    fs.cpSync(second, served, { recursive: true });
    await page.reload();
    await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.bingoBuildNote), 'the second build');
    await page.waitForFunction((name) => caches.keys().then((names) => names.join(' ') === name),
      { timeout: 30000 }, secondCache);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.bingoBuildNote), 'the second build');
  } finally {
    await context.close();
    await live?.close();
    fs.rmSync(work, { recursive: true, force: true });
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
