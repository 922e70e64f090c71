// The browser side of the game, run before main(): the store's folder on IndexedDB, its
// flushes, sound after the first touch, and the page's options.

// The data folder lives in IndexedDB: restored before the game starts, written back after every
// committed change. A write is durable once its flush has finished, not when the call returns.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('foodstall-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('foodstall: cannot restore the saved progress (' + error + '); starting without it');
    removeRunDependency('foodstall-data');
  });
});

// One flush at a time; a change made while one runs asks for one more when it ends.
Module.foodstallFlush = (function () {
  var running = false, again = false;
  function flush() {
    if (running) { again = true; return; }
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('foodstall: cannot save progress to the browser (' + error + ')');
      Module.foodstallFlushes = (Module.foodstallFlushes || 0) + 1;
      if (again) flush();
    });
  }
  // Whether a change still waits to reach IndexedDB (the browser tests wait for false).
  Module.foodstallFlushBusy = function () { return running || again; };
  return flush;
})();
// The page may be closed or frozen without warning once it is hidden.
window.addEventListener('pagehide', function () { Module.foodstallFlush(); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.foodstallFlush();
});

// Browsers keep sound off until the player touches the page; SDL's audio context is started
// on the first touch, click or key. emscripten's own resume listens for touchstart, which does
// not count as a touch for the browser, and SDL swallows the mouse events a tap would bring.
(function () {
  var events = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
  function start() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    events.forEach(function (name) { document.removeEventListener(name, start, true); });
  }
  events.forEach(function (name) { document.addEventListener(name, start, true); });
})();

// The page's address may carry the options a player or a test needs: ?seed=N&autoplay=N.
Module.arguments = Module.arguments || [];
(function () {
  var query = new URLSearchParams(window.location.search);
  ['seed', 'autoplay'].forEach(function (name) {
    var value = query.get(name);
    if (value !== null) Module.arguments.push('--' + name, value);
  });
})();
