// Starts the project's own server (web/serve.py) on a free port of the loopback address, as
// ./web.sh serves the site; the tests, the measure command and Lighthouse go through it.
'use strict';

const { spawn } = require('node:child_process');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');

// { url, close() } once the server listens.
function serveSite(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'web', 'serve.py'), '--directory', site,
      '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let said = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`web/serve.py stopped (${code}) before it listened`)));
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /serving http:\/\/[^:]+:(\d+)\//.exec(said);
      if (port) {
        server.removeAllListeners('exit');
        resolve({
          url: `http://127.0.0.1:${port[1]}/`,
          close: () => new Promise((done) => {
            server.once('exit', done);
            server.kill();
          }),
        });
      }
    });
  });
}

module.exports = { serveSite };
