// Runs inside the simulator's module under Node.
var nodeFs = require('fs');
// Node has fetch since version 18, which this emscripten takes for a browser's and tries on the
// wasm file's path: the file is read directly instead.
Module['wasmBinary'] = nodeFs.readFileSync(require('path').join(__dirname, 'bingo-sim.wasm'));
// Written at once: a pipe's pending lines would be lost when the program exits.
Module['print'] = function (text) { nodeFs.writeSync(1, text + '\n'); };
Module['printErr'] = function (text) { nodeFs.writeSync(2, text + '\n'); };
