// The built site as it goes over the wire, through the project's own server: the compressed
// copies and their negotiation, the cache lifetimes, the first visit's weight, and the figure
// the documentation gives for it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serveSite } = require('./serve');
const { servedFiles, firstVisit } = require('./wire');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.BINGO_WEB_SITE || path.join(root, 'build-web', 'site');

let server;

test.before(async () => {
  server = await serveSite(site);
});

test.after(async () => {
  await server?.close();
});

const wasm = () => servedFiles(site).find((name) => /^videobingo\.[0-9a-f]{10}\.wasm$/.test(name));

test('the server sends the smallest form the browser takes, with its encoding and cache lifetime', async () => {
  const immutable = 'public, max-age=31536000, immutable';
  const cases = [
    { file: '', accept: 'gzip, deflate, br', encoding: 'br', cache: 'no-cache', type: 'text/html; charset=utf-8' },
    { file: 'sw.js', accept: 'gzip', encoding: 'gzip', cache: 'no-cache', type: 'text/javascript; charset=utf-8' },
    { file: wasm(), accept: 'br;q=0, gzip', encoding: 'gzip', cache: immutable, type: 'application/wasm' },
    { file: wasm(), accept: 'identity', encoding: null, cache: immutable, type: 'application/wasm' },
    { file: wasm(), accept: 'br', encoding: 'br', cache: immutable, type: 'application/wasm' },
  ];
  for (const c of cases) {
    const response = await fetch(server.url + c.file, { headers: { 'Accept-Encoding': c.accept } });
    const what = `${c.file || '/'} with ${c.accept}`;
    assert.equal(response.status, 200, what);
    assert.equal(response.headers.get('content-encoding'), c.encoding, what);
    assert.equal(response.headers.get('cache-control'), c.cache, what);
    assert.equal(response.headers.get('content-type'), c.type, what);
    assert.equal(response.headers.get('vary'), 'Accept-Encoding', what);
    // Node's fetch unpacks what it is sent: the body is the file itself.
    const body = Buffer.from(await response.arrayBuffer());
    assert.ok(body.equals(fs.readFileSync(path.join(site, c.file || 'index.html'))), what);
  }
  for (const missing of ['nothing.js', '../CMakeLists.txt', '%2e%2e/web.sh', 'sw.js.br', '.hidden', 'sw.js%00']) {
    const response = await fetch(server.url + missing);
    assert.equal(response.status, 404, missing);
  }
});

test('every file the page loads is named after its content and has Brotli and gzip copies of itself', () => {
  for (const name of servedFiles(site)) {
    const file = fs.readFileSync(path.join(site, name));
    if (name !== 'index.html' && name !== 'sw.js') {
      const digest = require('node:crypto').createHash('sha256').update(file).digest('hex');
      assert.match(name, new RegExp(`\\.${digest.slice(0, 10)}\\.[a-z]+$`), name);
    }
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(site, `${name}.br`))).equals(file), name);
    assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(site, `${name}.gz`))).equals(file), name);
  }
  // The page names only files that are there, and inlines its style sheet.
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  for (const [, name] of page.matchAll(/(?:src|href)="([^"]+)"/g)) {
    assert.ok(fs.existsSync(path.join(site, name)), name);
  }
  assert.doesNotMatch(page, /rel="stylesheet"/);
});

test('a first visit receives at most 2.0 MB, and the documentation says how much within 5 %', (t) => {
  const { files, total } = firstVisit(site);
  for (const f of files) {
    t.diagnostic(`${f.name}: ${f.raw} bytes, ${f.wire} on the wire`);
  }
  t.diagnostic(`first visit: ${total.wire} bytes on the wire (${total.raw} unpacked)`);
  assert.ok(total.wire <= 2000000, `${total.wire} bytes`);

  const pages = ['README.md', ...fs.readdirSync(path.join(root, 'docs')).filter((f) => f.endsWith('.md'))
    .map((f) => path.join('docs', f))];
  const said = pages.map((p) => [p, /bytes on the wire, first visit\s*\|\s*([\d,]+)/.exec(
    fs.readFileSync(path.join(root, p), 'utf8'))]).filter(([, m]) => m);
  assert.equal(said.length, 1, 'one page gives the figure, in a row "bytes on the wire, first visit | N"');
  const [page, match] = said[0];
  const documented = Number(match[1].replace(/,/g, ''));
  const off = Math.abs(documented - total.wire) / total.wire;
  assert.ok(off <= 0.05, `${page} says ${documented} bytes, the build sends ${total.wire} ` +
    `(${(off * 100).toFixed(1)} % off): ./web.sh --measure gives the figures`);
});
