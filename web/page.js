// The game's page: downloads the game with a progress bar while workers draw the pictures and
// make the sounds it does not download, starts it in whatever shape the screen has (the game lays
// itself out for it), keeps the browser's back gesture inside the game, keeps the screen awake
// during play, and registers the service worker.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  // What the build wrote into the page: the files the art workers make, and the unpacked size
  // of each download.
  const build = JSON.parse(document.getElementById('build')?.textContent || '{"art":[],"sizes":{}}');
  const address = new URLSearchParams(window.location.search);

  // What the page, and tests, ask of the running game.
  const bingo = {
    started: false,
    firstFrameMs: null,
    // When the downloads were in, the art was made and the game was started (ms after the
    // page opened), for measuring.
    timings: {},
    // The game's report line: "videobingo: frame N: credit C, bet B, ..., screen S, ...".
    report() {
      return bingo.started ? Module.ccall('bingo_report', 'string', [], []) : '';
    },
    // The report line's counters and words by name ("credit", "screen", "hands", ...).
    state() {
      const line = bingo.report();
      const state = {};
      const frame = /frame (\d+)/.exec(line);
      if (frame) {
        state.frame = Number(frame[1]);
      }
      for (const part of line.replace(/^videobingo: frame \d+: /, '').split(', ')) {
        const space = part.lastIndexOf(' ');
        if (space > 0) {
          state[part.slice(0, space)] = part.slice(space + 1);
        }
      }
      return state;
    },
    // The page position (CSS pixels) of the centre of a shown button, by its press-script
    // word ("menu.play", "play", ...); null when it is not shown.
    locate(word) {
      if (!bingo.started) {
        return null;
      }
      const at = Module.ccall('bingo_locate', 'string', ['string'], [word]);
      if (!at) {
        return null;
      }
      const [x, y] = at.split(' ').map(Number);
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + (x * box.width) / canvas.width,
        y: box.top + (y * box.height) / canvas.height,
      };
    },
    // True when every save has reached the browser's storage.
    storageIdle() {
      const state = Module.bingoStorage;
      return !state || (!state.busy && !state.again);
    },
  };
  window.bingo = bingo;

  // A hidden page may be closed or discarded without another word: what the game saved goes
  // to the browser's storage now.
  function keepSaves() {
    if (bingo.started && Module.bingoPersist) {
      Module.bingoPersist();
    }
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      keepSaves();
    }
  });
  window.addEventListener('pagehide', keepSaves);

  function fail(message) {
    loading.hidden = false;
    status.textContent = message;
    bar.style.width = '0';
  }

  // Only a seed in digits is taken from the address, for runs that repeat exactly.
  function gameArguments() {
    const seed = address.get('seed');
    return seed && /^\d{1,20}$/.test(seed) ? ['--seed', seed] : [];
  }

  // What the bar shows: the bytes received of the downloads and the files the workers made.
  const progress = { received: 0, total: 0, made: 0, toMake: build.art.length };
  function showProgress() {
    const shares = [];
    if (progress.total > 0) {
      shares.push(Math.min(1, progress.received / progress.total));
    }
    if (progress.toMake > 0) {
      shares.push(progress.made / progress.toMake);
    }
    if (shares.length > 0) {
      const share = shares.reduce((a, b) => a + b) / shares.length;
      bar.style.width = `${(share * 100).toFixed(1)}%`;
    }
    if (progress.total > 0) {
      status.textContent = `Loading… ${(progress.received / 1048576).toFixed(1)} of ${(progress.total / 1048576).toFixed(1)} MB`;
    }
  }

  // Downloads the files side by side, showing the bytes received of all of them. The sizes
  // are those of the unpacked files: a compressed answer's length is smaller than what it
  // unpacks to.
  async function download(urls) {
    const responses = await Promise.all(urls.map((url) => fetch(url)));
    for (const [i, response] of responses.entries()) {
      if (!response.ok) {
        throw new Error(`${urls[i]}: ${response.status} ${response.statusText}`);
      }
    }
    progress.total = urls.reduce((sum, url) => sum + (build.sizes[url] || 0), 0);
    const show = () => {
      progress.received = received;
      showProgress();
    };
    let received = 0;
    return Promise.all(responses.map(async (response) => {
      if (!response.body) {
        const whole = await response.arrayBuffer();
        received += whole.byteLength;
        show();
        return whole;
      }
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) {
          break;
        }
        parts.push(value);
        size += value.length;
        received += value.length;
        show();
      }
      const whole = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        whole.set(part, at);
        at += part.length;
      }
      return whole.buffer;
    }));
  }

  // Makes the art files in workers beside the download, a file at a time to whichever worker
  // is free: the map of each path to its bytes.
  async function makeArt(paths) {
    const made = new Map();
    if (paths.length === 0) {
      return made;
    }
    // Compiled as it arrives where the browser can; a server that does not call it
    // application/wasm, or an older browser, gets it compiled whole.
    const module = await (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch('videobingo-art.wasm'))
      : Promise.reject(new Error('no streaming compilation')))
      .catch(() => fetch('videobingo-art.wasm')
        .then((response) => {
          if (!response.ok) {
            throw new Error(`videobingo-art.wasm: ${response.status} ${response.statusText}`);
          }
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.compile(bytes)));
    const queue = paths.slice();
    const count = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1, queue.length));
    await Promise.all(Array.from({ length: count }, () => new Promise((resolve, reject) => {
      const worker = new Worker('videobingo-art.js');
      const next = () => {
        if (queue.length === 0) {
          worker.terminate();
          resolve();
          return;
        }
        worker.postMessage({ path: queue.shift() });
      };
      worker.onmessage = ({ data }) => {
        if (!data.bytes) {
          reject(new Error(`the art worker cannot make ${data.path}`));
          return;
        }
        made.set(data.path, data.bytes);
        progress.made++;
        showProgress();
        next();
      };
      worker.onerror = (event) => reject(new Error(event.message || 'the art worker failed'));
      worker.postMessage({ module });
      next();
    })));
    return made;
  }

  // Puts the files the workers made where the game reads its sprites and sounds.
  function placeArt(made) {
    for (const [path, bytes] of made) {
      const file = `/assets/${path}`;
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes);
    }
  }

  function start() {
    if (!bingo.started && !starting) {
      starting = true;
      holdTheGame(() => {
        bingo.started = true;
        bingo.timings.started = performance.now();
        Module.callMain(gameArguments());
      });
    }
  }

  // One game per browser, as the desktop game locks its preference file: a second tab would
  // keep a balance of its own and overwrite the first one's in the shared storage. The lock
  // is held for the page's life. Browsers offer it only on https:// and localhost; elsewhere
  // the game starts without it.
  let starting = false;
  function holdTheGame(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request('videobingo-preferences', { ifAvailable: true }, (lock) => {
      if (!lock) {
        fail('The game is open in another tab or window of this browser. Close it and reload this page.');
        return undefined;
      }
      start();
      return new Promise(() => {});
    });
  }

  // The browser's back gesture would leave the page: entries of our own in the history take it,
  // and each reaches the game as its back key (Escape), however often the player uses it. The
  // entries are made at the player's touches, since a browser's back button skips entries made
  // without one; each touch tops them up, so that a run of backs never reaches the page before.
  const backGuards = 16;
  let guards = 0;
  function guardBack() {
    if (!bingo.started) {
      return;
    }
    for (; guards < backGuards; ++guards) {
      window.history.pushState({ videobingo: true }, '');
    }
  }
  window.addEventListener('popstate', () => {
    guards = Math.max(0, guards - 1);
    if (bingo.started) {
      Module.ccall('bingo_back', null, [], []);
    }
  });
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, guardBack, { capture: true, passive: true });
  }

  // The screen stays on while the play screen is shown, and may sleep on the other screens and
  // while the page is hidden (where the browser lets the lock go by itself).
  let wakeLock = null;
  let asking = false;
  async function keepAwake() {
    const playing = bingo.started && document.visibilityState === 'visible' &&
      bingo.state().screen === 'play';
    if (playing && wakeLock === null && !asking && navigator.wakeLock) {
      asking = true;
      try {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      } catch (error) {
        console.warn('videobingo: the screen may sleep during play:', error.message);
      } finally {
        asking = false;
      }
    } else if (!playing && wakeLock !== null) {
      const lock = wakeLock;
      wakeLock = null;
      lock.release().catch(() => {});
    }
  }
  bingo.awake = () => wakeLock !== null;
  window.setInterval(keepAwake, 1000);
  document.addEventListener('visibilitychange', keepAwake);
  window.addEventListener('keydown', (event) => {
    // Escape is the game's back key, nothing for the browser.
    if (event.key === 'Escape') {
      event.preventDefault();
    }
  }, { capture: true });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  let art = new Map();
  window.Module = {
    canvas,
    // The data package holds PNGs the game decodes itself; the browser need not decode them.
    noImageDecoding: true,
    noAudioDecoding: true,
    // The game's debug log reaches the console only with ?debug in the address.
    bingoDebug: address.has('debug'),
    print: (text) => console.log(text),
    // The game's notes and errors.
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      placeArt(art);
      art = null;
      start();
    },
    onFirstFrame() {
      bingo.firstFrameMs = performance.now();
      loading.hidden = true;
      startReader();
      registerServiceWorker();
    },
    onAbort: (what) => fail(`The game stopped: ${what}`),
  };

  window.addEventListener('error', (event) => fail(`The game stopped: ${event.message}`));

  const mark = (what) => (value) => {
    bingo.timings[what] = performance.now();
    return value;
  };
  function load() {
    Promise.all([download(['videobingo.wasm', 'videobingo.data']).then(mark('downloaded')),
      makeArt(build.art).then(mark('drawn'))])
      .then(([[wasm, data], made]) => {
        art = made;
        status.textContent = 'Starting…';
        Module.wasmBinary = wasm;
        Module.getPreloadedPackage = () => data;
        const script = document.createElement('script');
        script.src = 'videobingo.js';
        script.onerror = () => fail('videobingo.js could not be loaded.');
        document.body.appendChild(script);
      })
      .catch((error) => fail(`The game could not be loaded: ${error.message}`));
  }

  // The downloads start once the loading screen is on the screen, so that its first paint
  // shares the network and the processor with none of them (where the browser does not say
  // when it painted, or a page in the background paints nothing, a timer starts them).
  let loadStarted = false;
  const startLoad = () => {
    if (!loadStarted) {
      loadStarted = true;
      load();
    }
  };
  try {
    new PerformanceObserver((entries, observer) => {
      if (entries.getEntriesByName('first-contentful-paint').length > 0) {
        observer.disconnect();
        startLoad();
      }
    }).observe({ type: 'paint', buffered: true });
  } catch (error) {
    startLoad();
  }
  setTimeout(startLoad, 1000);

  // For a screen reader: real buttons over the game's own, in the page's language, disabled
  // while the game would refuse them and pressing the game's button when pressed; the screen's
  // texts; and a polite live region with what the game tells as it happens. The canvas keeps
  // every pointer (the buttons let pointers through) and every key but those that work a
  // button that has the focus.
  const reader = { nodes: new Map(), order: '', newest: 0, screen: '' };
  function startReader() {
    const root = document.createElement('div');
    root.id = 'reader';
    reader.heading = document.createElement('h1');
    reader.heading.className = 'reader-text';
    reader.heading.tabIndex = -1;
    reader.heading.textContent = 'Video Bingo';
    reader.buttons = document.createElement('div');
    reader.texts = document.createElement('ul');
    reader.texts.className = 'reader-text';
    reader.news = document.createElement('div');
    reader.news.className = 'reader-text';
    reader.news.setAttribute('role', 'log');
    reader.news.setAttribute('aria-live', 'polite');
    root.append(reader.heading, reader.buttons, reader.texts, reader.news);
    document.body.appendChild(root);
    for (const type of ['keydown', 'keyup', 'keypress']) {
      root.addEventListener(type, (event) => {
        if (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab') {
          event.stopPropagation();
        }
      });
    }
    updateReader();
    setInterval(updateReader, 250);
  }

  function pressFromReader(id) {
    const node = reader.nodes.get(id);
    if (node && node.getAttribute('aria-disabled') !== 'true' &&
        Module.ccall('bingo_press', 'number', ['string'], [id])) {
      setTimeout(updateReader, 60);
    }
  }

  function updateReader() {
    const answer = Module.ccall('bingo_access', 'string', ['number'], [reader.newest]);
    if (!answer) {
      return;
    }
    const state = JSON.parse(answer);
    document.documentElement.lang = state.language;
    bingo.reader = state;
    if (state.screen !== reader.screen) {
      reader.screen = state.screen;
      reader.heading.textContent = state.title ? `Video Bingo: ${state.title}` : 'Video Bingo';
    }
    const box = canvas.getBoundingClientRect();
    const shown = new Set();
    // In reading order: by rows from the top, each from the left.
    const row = (b) => Math.floor((b.y + b.h / 2) / 48);
    const buttons = state.buttons.slice().sort((a, b) => row(a) - row(b) || a.x - b.x);
    for (const b of buttons) {
      shown.add(b.id);
      let node = reader.nodes.get(b.id);
      if (!node) {
        node = document.createElement('button');
        node.type = 'button';
        node.append(document.createElement('span'));
        node.firstChild.className = 'reader-text';
        node.addEventListener('click', () => pressFromReader(b.id));
        reader.nodes.set(b.id, node);
      }
      if (node.firstChild.textContent !== b.name) {
        node.firstChild.textContent = b.name;
      }
      node.setAttribute('aria-disabled', b.disabled ? 'true' : 'false');
      Object.assign(node.style, {
        left: `${box.left + b.x}px`, top: `${box.top + b.y}px`,
        width: `${b.w}px`, height: `${b.h}px`,
      });
    }
    let focusLost = false;
    for (const [id, node] of reader.nodes) {
      if (!shown.has(id)) {
        focusLost = focusLost || node === document.activeElement;
        node.remove();
        reader.nodes.delete(id);
      }
    }
    const order = buttons.map((b) => b.id).join('\n');
    if (order !== reader.order) {
      reader.order = order;
      reader.buttons.append(...buttons.map((b) => reader.nodes.get(b.id)));
    }
    if (focusLost) {
      reader.heading.focus();
    }
    const items = reader.texts.children;
    state.texts.forEach((text, i) => {
      const item = items[i] || reader.texts.appendChild(document.createElement('li'));
      if (item.textContent !== text) {
        item.textContent = text;
      }
    });
    while (items.length > state.texts.length) {
      items[items.length - 1].remove();
    }
    for (const news of state.news) {
      const line = document.createElement('p');
      line.textContent = news.text;
      reader.news.appendChild(line);
    }
    while (reader.news.children.length > 12) {
      reader.news.firstChild.remove();
    }
    reader.newest = state.newest;
  }

  // Once the game runs: the worker then stores the files from the browser's cache rather than
  // downloading them a second time beside the page.
  function registerServiceWorker() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('videobingo: no offline play:', error.message);
      });
    }
  }
})();
