// Saves in the browser: the game's data directory is an IndexedDB file system (IDBFS). Loaded into
// the program's pre-run code; the game calls these through Module.
Module.pluglineMountSaves = function (dir) {
  var syncing = false;
  var again = false;
  var waiters = [];
  Module.pluglineSavesMounted = false;
  // Copies finished, and whether one is running or waiting (for the page and the browser tests).
  Module.pluglineSyncsDone = 0;
  Module.pluglineSyncPending = function () { return syncing || again; };
  FS.mkdirTree(dir);
  // Copies the directory to IndexedDB; a copy asked for while one runs follows it.
  Module.pluglineSync = function () {
    if (!Module.pluglineSavesMounted) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) Module._plugline_saves_failed(); else Module.pluglineSyncsDone++;
      if (again) { again = false; Module.pluglineSync(); return; }
      var done = waiters;
      waiters = [];
      done.forEach(function (f) { f(); });
    });
  };
  Module.pluglineAfterSync = function (f) {
    if (syncing || again) waiters.push(f); else f();
  };
  // Mounting fails where IndexedDB is missing or refused (private windows, blocked site data): the
  // directory then lives in memory only.
  try {
    if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    Module._plugline_saves_loaded(0);
    return;
  }
  FS.syncfs(true, function (err) {
    Module.pluglineSavesMounted = !err;
    Module._plugline_saves_loaded(err ? 0 : 1);
  });
  // A phone closes a hidden page without warning: what was written goes to IndexedDB first.
  var flush = function () { if (Module.pluglineSync) Module.pluglineSync(); };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
};
