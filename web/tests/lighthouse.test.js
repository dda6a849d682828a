// Lighthouse's mobile run on the built site through the project's server, the phone held
// upright as most players hold it (the game lays itself out for either way).
// What does not depend on the machine's speed must pass, with the game watched until it runs;
// the performance score and its metrics are printed, since a loaded machine would make them
// swing (./web.sh --measure runs Lighthouse as it comes, both ways up, on a quiet one).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { serveSite } = require('./serve');
const { runLighthouse, figures } = require('./lighthouse');

const site = process.env.BINGO_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');

test('Lighthouse finds nothing to fix but speed', async (t) => {
  const server = await serveSite(site);
  let report;
  try {
    report = await runLighthouse(server.url, { watchMs: 10000 });
  } finally {
    await server.close();
  }
  for (const [name, value] of figures(report)) {
    t.diagnostic(`${name} ${value}`);
  }
  const failing = (ids) => ids.filter((id) => {
    const audit = report.audits[id];
    return audit.score !== null && audit.score < 0.9;
  }).map((id) => `${id}: ${report.audits[id].displayValue || report.audits[id].title}`);
  assert.deepEqual(failing(['uses-text-compression', 'total-byte-weight', 'uses-long-cache-ttl',
    'render-blocking-resources', 'unused-javascript', 'unminified-javascript', 'unminified-css',
    'meta-viewport', 'meta-description', 'errors-in-console', 'deprecations']), []);
  assert.ok(report.categories.accessibility.score >= 0.95, `accessibility ${report.categories.accessibility.score}`);
  assert.equal(report.categories['best-practices'].score, 1);
  assert.equal(report.categories.seo.score, 1);
});
