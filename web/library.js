// Functions of the page that the game calls.
mergeInto(LibraryManager.library, {
  // Copies the files written since the last call into IndexedDB (pre.js).
  // Beside what it uses itself, this brings in what SDL's audio and the page's start-up
  // (pre.js) reach for by name: the resumption of the browser's audio at the first touch or
  // key, the calls through function pointers, and the environment.
  // One line of the game's debug log: to the console only when the page asks (?debug).
  bingo_debug_line: function (text, length) {
    if (Module['bingoDebug']) {
      console.log(UTF8ToString(text, length));
    }
  },
  // Whether the player's system asks for less motion on the screen: calm mode's default.
  bingo_reduced_motion: function () {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
  bingo_persist_files__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall', '$ENV'],
  bingo_persist_files: function () {
    Module['bingoPersist']();
  },
});
