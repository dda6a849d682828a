// The browser build's figures, one per line ("name value"), for people and for scripts:
//   node web/measure.js [--site DIR] [--runs N] [--lighthouse N] [--frames SECONDS] [--art]
// (./web.sh --measure builds first, then runs this with NODE_PATH set.) Prints the bytes of
// every file a first visit fetches, unpacked, as Brotli, as gzip and on the wire; then, through
// the project's server in headless Chromium, the first-frame time of N fresh visits and the
// page's own timings; the frame rate and the main thread's time per frame while balls drop;
// and Lighthouse's mobile scores and metrics over its runs, the phone upright and sideways. --art also times every sprite and
// sound the art worker can make, beside its squeezed size, to choose what the page draws.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serveSite } = require('./tests/serve');
const { firstVisit } = require('./tests/wire');
const { runLighthouse, figures } = require('./tests/lighthouse');

const root = path.resolve(__dirname, '..');
const options = { site: path.join(root, 'build-web', 'site'), runs: 5, lighthouse: 3, frames: 4, art: false };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  const key = args[i].replace(/^--/, '');
  if (key === 'art') {
    options.art = true;
  } else if (key in options) {
    options[key] = key === 'site' ? path.resolve(args[++i]) : Number(args[++i]);
  } else {
    console.error('usage: node web/measure.js [--site DIR] [--runs N] [--lighthouse N] [--frames SECONDS] [--art]');
    process.exit(2);
  }
}

const print = (name, value) => console.log(`${name} ${value}`);
const plain = (name) => name.replace(/\.[0-9a-f]{10}(\.[a-z]+)$/, '$1');
const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const round = (value, places = 1) => Number(value.toFixed(places));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const viewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return puppeteer.launch({ executablePath: process.env.BINGO_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A fresh visit: no cache, no stored state. The page and its first-frame time.
async function visit(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  // The main thread's time in each animation frame callback, the game's loop among them.
  await page.evaluateOnNewDocument(() => {
    const frames = [];
    window.bingoFrameMs = frames;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      frames.push(performance.now() - start);
    });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.bingo && window.bingo.firstFrameMs !== null, { timeout: 60000 });
  return { context, page };
}

async function tap(page, word) {
  await page.waitForFunction((w) => window.bingo.locate(w) !== null, { timeout: 20000 }, word);
  const at = await page.evaluate((w) => window.bingo.locate(w), word);
  await page.touchscreen.tap(at.x, at.y);
}

async function startUp(browser, url) {
  const firsts = [];
  const timings = {};
  for (let run = 0; run < options.runs; run++) {
    const { context, page } = await visit(browser, url);
    const seen = await page.evaluate(() => ({ first: window.bingo.firstFrameMs, ...window.bingo.timings }));
    firsts.push(seen.first);
    for (const [name, at] of Object.entries(seen)) {
      (timings[name] = timings[name] || []).push(at);
    }
    await context.close();
  }
  print('first_frame.ms', round(median(firsts), 0));
  print('first_frame.ms.runs', firsts.map((v) => round(v, 0)).join(','));
  for (const [name, values] of Object.entries(timings)) {
    if (name !== 'first') {
      print(`page.${name}.ms`, round(median(values), 0));
    }
  }
}

async function dropping(browser, url) {
  const { context, page } = await visit(browser, `${url}?seed=8`);
  await tap(page, 'menu.play');
  await page.waitForFunction(() => window.bingo.state().screen === 'play', { timeout: 20000 });
  await tap(page, 'play');
  await sleep(500);
  const start = await page.evaluate(() => ({ frame: window.bingo.state().frame, at: performance.now(), seen: window.bingoFrameMs.length }));
  await sleep(options.frames * 1000);
  const end = await page.evaluate(() => ({ frame: window.bingo.state().frame, at: performance.now(), seen: window.bingoFrameMs.length }));
  const times = await page.evaluate((from, to) => window.bingoFrameMs.slice(from, to), start.seen, end.seen);
  print('drop.frames_per_second', round(((end.frame - start.frame) * 1000) / (end.at - start.at)));
  print('drop.frame_main_thread.ms.median', round(median(times), 2));
  print('drop.frame_main_thread.ms.p90', round(times.slice().sort((a, b) => a - b)[Math.floor(times.length * 0.9)], 2));
  await context.close();
}

// Every sprite and sound the art worker can make, timed there, beside its squeezed size.
async function art(browser, url) {
  const data = path.join(root, 'build-web', 'wasm', 'data', 'assets');
  const squeezed = path.join(root, 'build-web', 'wasm', 'data', 'squeezed');
  const cache = path.join(process.env.BINGO_WEB_CACHE || path.join(root, 'build-web', 'wasm', 'site-cache'), 'site');
  require('node:child_process').execFileSync('/usr/bin/python3', [path.join(__dirname, 'site.py'), 'sprites',
    '--from', path.join(data, 'sprites'), '--to', squeezed, '--cache', cache], { stdio: 'inherit' });
  const files = [...fs.readdirSync(path.join(data, 'sprites')).map((f) => `sprites/${f}`),
    ...fs.readdirSync(path.join(data, 'sounds')).map((f) => `sounds/${f}`)];
  const { context, page } = await visit(browser, url);
  const times = await page.evaluate(async (paths) => {
    const build = JSON.parse(document.getElementById('build').textContent);
    const names = Object.keys(build.sizes);
    const module = await WebAssembly.compileStreaming(fetch(names.find((n) => /^videobingo-art\..*\.wasm$/.test(n))));
    const worker = new Worker(names.find((n) => /^videobingo-art\..*\.js$/.test(n)));
    worker.postMessage({ module });
    const made = {};
    for (const p of paths) {
      const start = performance.now();
      await new Promise((resolve) => {
        worker.onmessage = resolve;
        worker.postMessage({ path: p });
      });
      made[p] = performance.now() - start;
    }
    worker.terminate();
    return made;
  }, files);
  for (const file of files) {
    const name = file.replace(/^(sprites|sounds)\//, '');
    if (file.startsWith('sprites/')) {
      const bytes = fs.statSync(path.join(squeezed, name)).size;
      print(`art.${name}`, `${round(times[file], 1)} ms ${bytes} bytes ${round(bytes / 1024 / times[file], 2)} KiB/ms`);
    } else {
      print(`art.${name}`, `${round(times[file], 1)} ms`);
    }
  }
  await context.close();
}

(async () => {
  const { files, total } = firstVisit(options.site);
  for (const f of files) {
    for (const form of ['raw', 'br', 'gz', 'wire']) {
      print(`bytes.${form}.${plain(f.name)}`, f[form]);
    }
  }
  for (const form of ['raw', 'br', 'gz', 'wire']) {
    print(`bytes.${form}.total`, total[form]);
  }
  const server = await serveSite(options.site);
  const browser = await launch();
  try {
    if (options.runs > 0) {
      await startUp(browser, server.url);
    }
    if (options.frames > 0) {
      await dropping(browser, server.url);
    }
    if (options.art) {
      await art(browser, server.url);
    }
  } finally {
    await browser.close();
  }
  try {
    for (const way of ['upright', 'sideways']) {
      const runs = [];
      for (let run = 1; run <= options.lighthouse; run++) {
        const report = await runLighthouse(server.url, { sideways: way === 'sideways' });
        for (const [name, value] of figures(report)) {
          print(name.replace(/^lighthouse\./, `lighthouse.${way}.run${run}.`), value);
        }
        runs.push(new Map(figures(report)));
      }
      if (runs.length > 0) {
        for (const name of runs[0].keys()) {
          print(name.replace(/^lighthouse\./, `lighthouse.${way}.`), median(runs.map((r) => r.get(name))));
        }
      }
    }
  } finally {
    await server.close();
  }
})().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(1);
});
