// The game as a screen reader meets it in Debian's Chromium, headless: through the page's
// accessibility tree alone (Chromium's own snapshot of it, and ARIA queries), a hand is played
// by its buttons, and what the game tells arrives in the polite live region.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');
const path = require('node:path');
const { serveSite } = require('./serve');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.BINGO_WEB_SITE || path.join(root, 'build-web', 'site');
const chromium = process.env.BINGO_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Every node of an accessibility snapshot, depth first.
function* nodes(node) {
  if (!node) {
    return;
  }
  yield node;
  for (const child of node.children || []) {
    yield* nodes(child);
  }
}

// The buttons of the tree as a screen reader lists them: name, and whether they are disabled.
async function buttons(page) {
  const tree = await page.accessibility.snapshot();
  return [...nodes(tree)].filter((n) => n.role === 'button').map((n) => ({ name: n.name, disabled: !!n.disabled }));
}

// The words of the live region, as the accessibility tree holds them.
async function news(page) {
  const region = await page.$('aria/[role="log"]');
  if (!region) {
    return [];
  }
  const tree = await page.accessibility.snapshot({ root: region, interestingOnly: false });
  return [...nodes(tree)].filter((n) => n.role === 'StaticText' && n.name).map((n) => n.name);
}

// Waits until the live region has said something that contains words; all it said.
async function untilTold(page, words, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let said = [];
  while (Date.now() < end) {
    said = await news(page);
    if (said.some((line) => line.includes(words))) {
      return said;
    }
    await sleep(250);
  }
  assert.fail(`"${words}" was not told in ${timeoutMs} ms; told: ${JSON.stringify(said)}`);
}

// The button of that name in the accessibility tree, once there.
async function button(page, name) {
  return page.waitForSelector(`aria/${name}[role="button"]`, { timeout: 20000 })
    .catch(() => assert.fail(`no button named ${name}`));
}

let server;
let browser;

async function open(url, reducedMotion) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (reducedMotion) {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  }
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  await page.goto(url);
  await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 30000 });
  return { context, page, problems };
}

test.before(async () => {
  server = await serveSite(site);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
});

test.after(async () => {
  await browser?.close();
  await server?.close();
});

test('a hand is played through the accessibility tree alone, and its news arrive', async (t) => {
  const { context, page, problems } = await open(`${server.url}?seed=8`, false);
  try {
    await button(page, 'PLAY');
    const menu = (await buttons(page)).map((b) => b.name);
    for (const name of ['PLAY', 'HOW TO PLAY', 'MORE CREDITS', 'VOLUME DOWN', 'SOUND ON',
      'CALM MODE OFF', 'CAPTIONS OFF', 'ENGLISH']) {
      assert.ok(menu.includes(name), `the menu offers ${name}: ${menu.join(', ')}`);
    }
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await untilTold(page, 'Main menu');

    // With the keyboard, as a screen reader's focus mode does: Enter on the focused button.
    await (await button(page, 'PLAY')).focus();
    await page.keyboard.press('Enter');
    await untilTold(page, 'Play screen');
    const tree = await page.accessibility.snapshot();
    const texts = [...nodes(tree)].map((n) => n.name);
    for (const counter of ['CREDIT 10000', 'BET 4', 'JACKPOT 4,000.00']) {
      assert.ok(texts.includes(counter), `the counters read ${counter}`);
    }

    // The button's own action, as a screen reader's activation does.
    await (await button(page, 'PLAY')).evaluate((b) => b.click());
    await untilTold(page, 'Balls 2 to');
    const offer = await untilTold(page, 'Next extra ball: 4 credits');
    assert.ok(offer.some((line) => line.startsWith('One ball short: ')), offer.join(' / '));
    const extraPhase = await buttons(page);
    assert.ok(extraPhase.find((b) => b.name === 'BET').disabled, 'BET is refused in the extra phase');
    assert.ok(!extraPhase.find((b) => b.name === 'BUY EXTRA').disabled, 'BUY EXTRA is offered');

    await (await button(page, 'BUY EXTRA')).evaluate((b) => b.click());
    await untilTold(page, 'Extra ball ');
    await page.waitForFunction(() => window.bingo.state().screen === 'play' &&
      window.bingo.reader.buttons.some((b) => b.name === 'CANCEL' && !b.disabled), { timeout: 30000 });
    await (await button(page, 'CANCEL')).evaluate((b) => b.click());
    const told = await untilTold(page, 'You win ');
    t.diagnostic(`told: ${told.join(' / ')}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('calm mode is on where the browser reports reduced motion, and the page speaks the player\'s language', async () => {
  const { context, page } = await open(server.url, true);
  try {
    await button(page, 'CALM MODE ON');
    await (await button(page, 'ESPAÑOL')).evaluate((b) => b.click());
    await button(page, 'JUGAR');
    await page.waitForFunction(() => document.documentElement.lang === 'es', { timeout: 10000 });
    await (await button(page, 'MODO CALMO: SÍ')).evaluate((b) => b.click());
    await button(page, 'MODO CALMO: NO');
  } finally {
    await context.close();
  }
});
