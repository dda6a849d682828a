// What a first visit fetches from the built site, and its bytes on the wire: each file goes out
// as the smallest of itself and its Brotli copy, as web/serve.py sends it to a browser that
// takes Brotli (every browser the game runs in does).
'use strict';

const fs = require('node:fs');
const path = require('node:path');

// The files of the service worker's list: the page and everything it loads.
function servedFiles(site) {
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const list = /FILES\s*=\s*\[([^\]]*)\]/.exec(worker);
  if (!list) {
    throw new Error(`${site}/sw.js names no files`);
  }
  const names = [...list[1].matchAll(/["']\.\/([^"']*)["']/g)].map((m) => m[1] || 'index.html');
  return [...names, 'sw.js'];
}

// [{ name, raw, br, gz, wire }] for every file a first visit fetches, and their sum.
function firstVisit(site) {
  const size = (name) => (fs.existsSync(path.join(site, name)) ? fs.statSync(path.join(site, name)).size : null);
  const files = servedFiles(site).map((name) => {
    const raw = size(name);
    const br = size(`${name}.br`);
    const gz = size(`${name}.gz`);
    return { name, raw, br, gz, wire: Math.min(raw, br ?? raw) };
  });
  const total = files.reduce((sum, f) => ({
    raw: sum.raw + f.raw, br: sum.br + (f.br ?? f.raw), gz: sum.gz + (f.gz ?? f.raw), wire: sum.wire + f.wire,
  }), { raw: 0, br: 0, gz: 0, wire: 0 });
  return { files, total };
}

module.exports = { servedFiles, firstVisit };
