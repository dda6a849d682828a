// The art worker: runs the art program off the page's main thread. The page sends the
// compiled program once ({ module }), then one path at a time ({ path }); each answer is
// { path, bytes } (bytes null for a path the program does not make), its buffer handed over.
// Runs before the program's own start-up code, which waits here for the compiled program.
'use strict';

const artWaiting = [];
let artReady = false;
let artModule = null;
let artInstantiate = null;

function artMake(path) {
  const size = Module['_malloc'](4);
  const pointer = Module['ccall']('art_make', 'number', ['string', 'number'], [path, size]);
  const length = Module['HEAP32'][size >> 2];
  Module['_free'](size);
  if (!pointer) {
    self.postMessage({ path, bytes: null });
    return;
  }
  const bytes = Module['HEAPU8'].slice(pointer, pointer + length);
  Module['_free'](pointer);
  self.postMessage({ path, bytes }, [bytes.buffer]);
}

Module['instantiateWasm'] = (imports, receive) => {
  artInstantiate = () => WebAssembly.instantiate(artModule, imports)
    .then((instance) => receive(instance, artModule));
  if (artModule) {
    artInstantiate();
  }
  return {};
};

Module['onRuntimeInitialized'] = () => {
  artReady = true;
  artWaiting.splice(0).forEach(artMake);
};

self.onmessage = (event) => {
  const { module, path } = event.data;
  if (module) {
    artModule = module;
    if (artInstantiate) {
      artInstantiate();
    }
  } else if (artReady) {
    artMake(path);
  } else {
    artWaiting.push(path);
  }
};
