// The WebAssembly simulator under Node plays the recorded native runs line for line: the same
// draws, the same statistics lines and traces, the same totals.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
const golden = path.join(root, 'tests', 'sim', 'golden');
const sim = path.join(process.env.BINGO_WEB_BUILD || path.join(root, 'build-web', 'wasm'),
  'app', 'sim', 'bingo-sim.js');

function cases() {
  return fs.readFileSync(path.join(golden, 'cases.txt'), 'utf8').split('\n')
    .filter((line) => line.includes('|'))
    .map((line) => {
      const [name, args] = line.split('|');
      return { name, args: args.trim().split(/\s+/) };
    });
}

// The lines before the summary, and the summary.
function split(text) {
  const last = text.lastIndexOf('\n', text.length - 2);
  return { body: text.slice(0, last + 1), summary: JSON.parse(text.slice(last + 1)) };
}

function fnv1a64(text) {
  let h = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, 'utf8')) {
    h = ((h ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return h.toString(16).padStart(16, '0');
}

// Counts are exact. A fraction may differ in its last bits where it went through the C
// library's pow (the confidence interval's t quantile): glibc and the browser's musl round
// those differently.
function sameFigure(got, want) {
  if (typeof want === 'number' && !Number.isInteger(want)) {
    return typeof got === 'number' && Math.abs(got - want) <= 1e-12 * Math.max(1, Math.abs(want));
  }
  if (Array.isArray(want)) {
    return Array.isArray(got) && got.length === want.length && want.every((w, i) => sameFigure(got[i], w));
  }
  if (want !== null && typeof want === 'object') {
    return got !== null && typeof got === 'object' &&
      Object.keys(want).every((k) => sameFigure(got[k], want[k]));
  }
  return got === want;
}

function firstDifference(want, got) {
  const a = want.split('\n');
  const b = got.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) {
      return `line ${i + 1}:\n  want ${a[i]}\n  got  ${b[i]}`;
    }
  }
  return 'no difference';
}

// The sequential runs play on one game object, as in the game; the chunked ones need threads,
// which the WebAssembly build leaves out.
const sequential = cases().filter((c) => c.args.includes('--sequential'));

test('the recorded cases include sequential runs of several seeds and settings', () => {
  assert.ok(sequential.length >= 2, 'golden case list missing');
  assert.ok(new Set(sequential.map((c) => c.args.join(' '))).size === sequential.length);
});

for (const c of sequential) {
  test(`bingo-sim ${c.args.join(' ')} prints the native lines`, () => {
    // The progress bar goes to standard error.
    const output = execFileSync('node', [sim, ...c.args, '--json'], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'pipe'],
      maxBuffer: 64 * 1024 * 1024,
    });
    const got = split(output);
    const recorded = fs.readFileSync(path.join(golden, `${c.name}.txt`), 'utf8');
    let want;
    if (c.name.startsWith('longtrace')) {
      const [countLine, digestLine, json] = recorded.split('\n');
      want = JSON.parse(json);
      assert.equal(got.body.split('\n').length - 1, Number(countLine.split(' ')[1]));
      assert.equal(fnv1a64(got.body), digestLine.split(' ')[1], 'the trace changed');
    } else {
      const recordedRun = split(recorded);
      want = recordedRun.summary;
      assert.ok(got.body === recordedRun.body, firstDifference(recordedRun.body, got.body));
    }
    for (const [key, value] of Object.entries(want)) {
      if (key !== 'seconds' && key !== 'handsPerSecond') {
        assert.ok(sameFigure(got.summary[key], value), `${key}: ${JSON.stringify(got.summary[key])}, recorded ${JSON.stringify(value)}`);
      }
    }
  });
}
