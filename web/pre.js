// The browser side of the game, run before main(): one tab at a time owns the store, the
// store's folder on IndexedDB and its flushes, the closed stall after quitting, sound after the
// first touch, and the page's options. The pictures it shows are in web/index.html.

Module.preRun = Module.preRun || [];

// What the page shows over the canvas: nothing, the loading bar, the stall closed because
// another tab plays, or the stall closed after "Bye bye!".
Module.foodstallShow = function (name) {
  ['loading', 'elsewhere', 'bye'].forEach(function (id) {
    var element = document.getElementById(id);
    if (element) element.hidden = id !== name;
  });
};

// The data folder lives in IndexedDB. A tab copies it there only when the game committed a
// change since its last copy (IDBFS writes every file whose time stamp differs, so a copy of a
// stale folder would replace another tab's progress), and only while it holds the store.
Module.foodstallStore = (function () {
  var held = false, restoring = false, flushing = false, changed = false, waiting = [];
  // The desktop's one-game lock file means nothing here (the Web Lock guards the store); it
  // is never copied to IndexedDB nor restored from it.
  function leaveOutTheLockFile() {
    var lockFile = '/data/foodstall.lock';
    var localSet = IDBFS.getLocalSet, remoteSet = IDBFS.getRemoteSet;
    IDBFS.getLocalSet = function (mount, callback) {
      localSet(mount, function (error, set) {
        if (set) delete set.entries[lockFile];
        callback(error, set);
      });
    };
    IDBFS.getRemoteSet = function (mount, callback) {
      remoteSet(mount, function (error, set) {
        if (set && restoring) delete set.entries[lockFile];
        callback(error, set);
      });
    };
  }

  function settled() {
    var callbacks = waiting;
    waiting = [];
    callbacks.forEach(function (callback) { callback(); });
  }
  function flush() {
    if (!held || flushing || !changed) return;
    flushing = true;
    changed = false;
    FS.syncfs(false, function (error) {
      flushing = false;
      Module.foodstallFlushes = (Module.foodstallFlushes || 0) + 1;
      if (error) {
        // Kept as changed, so the next change or hand-over tries again; never in a loop.
        changed = true;
        console.error('foodstall: cannot save progress to the browser (' + error + ')');
        settled();
      } else if (changed) {
        flush();
      } else {
        settled();
      }
    });
  }
  return {
    // Mounts the data folder on IndexedDB (before the game starts; nothing is read yet).
    mount: function () {
      leaveOutTheLockFile();
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
    },
    holds: function () { return held; },
    // The tab got the store: the folder comes back from IndexedDB, then `done`.
    take: function (done) {
      held = true;
      restoring = true;
      FS.syncfs(true, function (error) {
        restoring = false;
        if (error) console.error('foodstall: cannot restore the saved progress (' + error + '); starting without it');
        done();
      });
    },
    // The game committed a change: it goes to IndexedDB now (or after the copy that runs).
    changed: function () {
      changed = true;
      flush();
    },
    // Copies what changed since the last copy, if anything.
    flush: flush,
    // Once every change has reached IndexedDB, the tab writes no more; then `done`.
    release: function (done) {
      function letGo() {
        held = false;
        done();
      }
      if (!flushing && !changed) return letGo();
      waiting.push(letGo);
      flush();
    },
    // Whether a change still waits to reach IndexedDB (the browser tests wait for false).
    busy: function () { return flushing || (held && changed); },
  };
})();
// The game's store calls this after each committed write; the tests call it after their own.
Module.foodstallFlush = Module.foodstallStore.changed;
Module.foodstallFlushBusy = Module.foodstallStore.busy;

// The page may be closed or frozen without warning once it is hidden: what changed goes now.
window.addEventListener('pagehide', function () { Module.foodstallStore.flush(); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.foodstallStore.flush();
});

function foodstallAudio(on) {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (on && context.state === 'suspended') context.resume();
  if (!on && context.state === 'running') context.suspend();
}

// One tab plays. The first tab holds a Web Lock on the store while it is open; another tab
// shows the stall closed and waits for the lock, and its "play here" asks the holder (over a
// BroadcastChannel) to copy its last changes and let go. The tab that gets the lock restores
// the folder and starts.
Module.foodstallOneTab = (function () {
  var lockName = 'foodstall-store', takeOverMark = 'foodstall-take-over';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
  var release = null, started = null;

  function hold(lock) {
    if (!lock) return undefined;
    Module.foodstallShow('loading');
    Module.foodstallStore.take(started);
    // Held until the page goes or hands the store over.
    return new Promise(function (resolve) { release = resolve; });
  }
  // Granted once the tab that plays lets go or is closed.
  function waitForTheLock() {
    navigator.locks.request(lockName, hold);
  }
  // The player asks to play here: a tab that let go starts afresh, as its copy of the game is
  // stale; a waiting tab asks the holder to let go.
  function playHere() {
    if (release === false) {
      sessionStorage.setItem(takeOverMark, '1');
      location.reload();
      return;
    }
    Module.foodstallShow('loading');
    if (channel) channel.postMessage('let-go');
  }
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== 'let-go' || !release) return;
      // Stale from here on, however many asks arrive.
      var letGo = release;
      release = false;
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      foodstallAudio(false);
      Module.foodstallStore.release(function () {
        Module.foodstallShow('elsewhere');
        letGo();
      });
    };
  }
  return {
    // Calls `done` once this tab holds the store and has restored it.
    start: function (done) {
      started = done;
      if (!navigator.locks) {
        console.warn('foodstall: this browser cannot lock the store; another tab of the game may overwrite it');
        Module.foodstallStore.take(done);
        return;
      }
      if (sessionStorage.getItem(takeOverMark)) {
        sessionStorage.removeItem(takeOverMark);
        waitForTheLock();
        playHere();
        return;
      }
      navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
        if (lock) return hold(lock);
        Module.foodstallShow('elsewhere');
        waitForTheLock();
        return undefined;
      });
    },
    playHere: playHere,
  };
})();

Module.preRun.push(function () {
  Module.foodstallStore.mount();
  addRunDependency('foodstall-data');
  Module.foodstallOneTab.start(function () { removeRunDependency('foodstall-data'); });
});

// "Bye bye!": a browser cannot close its tab, so the stall closes over the stopped game until
// "play again" carries on where it was.
Module.foodstallCloseStall = function () {
  foodstallAudio(false);
  Module.foodstallStore.flush();
  Module.foodstallShow('bye');
};
Module.foodstallPlayAgain = function () {
  Module.foodstallShow(null);
  foodstallAudio(true);
  Module.resumeMainLoop();
};

// Browsers keep sound off until the player touches the page; SDL's audio context is started
// on the first touch, click or key. emscripten's own resume listens for touchstart, which does
// not count as a touch for the browser, and SDL swallows the mouse events a tap would bring.
(function () {
  var events = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
  function start() {
    if (!(Module.SDL2 && Module.SDL2.audioContext)) return;
    foodstallAudio(true);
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
