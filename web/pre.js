// Runs inside the game's module before the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The browser paces the frames; SDL's own wait for the display would only block the page.
  ENV['SDL_RENDER_VSYNC'] = '0';
  // SDL's per-application folder, where the preference file lives, is kept in IndexedDB. The
  // game starts once the stored files are back.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('bingo-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('videobingo: the browser storage cannot be read; the balance starts afresh', error);
    }
    removeRunDependency('bingo-storage');
  });
});

// Copies the files written since the last copy into IndexedDB: after every save of the game,
// and when the page is hidden or put away (page.js), so a tab closed or discarded in the
// middle of a hand keeps it. IDBFS writes every change of one copy in a single transaction, so
// the stored folder is always one whole save. A call while a copy runs is folded into one
// more copy after it.
Module['bingoPersist'] = function () {
  var state = Module['bingoStorage'] || (Module['bingoStorage'] = {busy: false, again: false, copies: 0});
  if (state.busy) {
    state.again = true;
    return;
  }
  var copy = function () {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, function (error) {
      state.busy = false;
      if (error) {
        console.warn('videobingo: the balance could not be written to the browser storage', error);
      } else {
        state.copies++;
      }
      if (state.again) {
        copy();
      }
    });
  };
  copy();
};
