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
