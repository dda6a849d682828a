// Runs Lighthouse 12 (installed into the web cache by scripts/web-deps.sh --test) on a page with
// its mobile preset and simulated throttling, in Debian's Chromium, headless: the report. The
// preset's phone is upright; `sideways` turns it (the same phone, its screen 823 x 412).
'use strict';

const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const cache = process.env.BINGO_WEB_CACHE || path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), 'videobingo-web');
const cli = path.join(cache, 'lighthouse', 'node_modules', 'lighthouse', 'cli', 'index.js');
const chromium = process.env.BINGO_CHROMIUM || '/usr/bin/chromium';

// The metrics of the performance score, by audit id.
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index'];

// `watchMs` keeps Lighthouse watching that long after the page's load event before it looks for
// the network and the processor to go quiet: time for the game itself to start on a loaded
// machine, so that what the game runs is seen to run. Its default, 1 s, is for the scores.
function runLighthouse(url, { sideways = false, watchMs = 0 } = {}) {
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) {
    flags.push('--no-sandbox');
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'videobingo-lighthouse-'));
  const out = path.join(folder, 'report.json');
  const screen = sideways ? ['--screenEmulation.mobile', '--screenEmulation.width=823',
    '--screenEmulation.height=412', '--screenEmulation.deviceScaleFactor=1.75'] : [];
  if (watchMs > 0) {
    const config = path.join(folder, 'config.json');
    fs.writeFileSync(config, JSON.stringify({ extends: 'lighthouse:default', settings: { pauseAfterLoadMs: watchMs } }));
    screen.push(`--config-path=${config}`, `--max-wait-for-load=${watchMs + 45000}`);
  }
  return new Promise((resolve, reject) => {
    execFile(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${out}`,
      '--only-categories=performance,accessibility,best-practices,seo', ...screen,
      `--chrome-flags=${flags.join(' ')}`], { env: { ...process.env, CHROME_PATH: chromium } },
    (error, stdout, stderr) => {
      try {
        if (error) {
          reject(new Error(`lighthouse failed: ${stderr || error.message}`));
          return;
        }
        // BINGO_LIGHTHOUSE_KEEP=FOLDER keeps each whole report there, to look into.
        if (process.env.BINGO_LIGHTHOUSE_KEEP) {
          fs.mkdirSync(process.env.BINGO_LIGHTHOUSE_KEEP, { recursive: true });
          fs.copyFileSync(out, path.join(process.env.BINGO_LIGHTHOUSE_KEEP, `lighthouse-${Date.now()}.json`));
        }
        resolve(JSON.parse(fs.readFileSync(out, 'utf8')));
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });
  });
}

// One line per figure: the four scores and the performance metrics.
function figures(report) {
  const lines = [];
  for (const [id, category] of Object.entries(report.categories)) {
    lines.push([`lighthouse.${id}`, category.score]);
  }
  for (const id of metrics) {
    lines.push([`lighthouse.${id}.ms`, Math.round(report.audits[id].numericValue * 1000) / 1000]);
  }
  return lines;
}

module.exports = { runLighthouse, figures, cli };
