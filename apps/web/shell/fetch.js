// Fetches a content's pictures and sounds as its scenes need them, by the build's list of what each scene
// names (content/NAME/scene-files.json): the first scene's from the start, alongside the code; a scene's
// before it is shown (the game holds its scene load until they are there); the scenes a door of the shown
// one leads to in the background. Every file is fetched once and kept in the offline copy's cache; once the
// first room is playable the service worker is asked to complete that copy. Names come only from the list.
// While the game waits for a scene, whoever watches (shell/loading.js) hears how far its files are, and
// whether one failed; a failed file is fetched again when the player asks (retry) or the network comes back.
'use strict';

window.tapstageContent = function (content, build) {
  var base = 'content/' + encodeURIComponent(content) + '/';
  var list = null;            // the build's list, once fetched
  var arrived = new Map();    // name -> bytes until they are written, then true (null: the site has no such file)
  var fetchedBytes = 0;
  var asked = new Map();      // name -> { urgent }, fetched or queued
  var queue = [];             // names waiting for a free fetch, urgent ones first
  var running = 0;
  var MAX_RUNNING = 4;
  var sink = null;            // where arrived files go (the module's file system), once it is there
  var waiters = [];           // [scene, resolve] until the scene's files are all there
  var warned = false;
  var partial = new Map();    // name -> bytes of it received so far, while it comes
  var failed = new Set();     // names a scene waits for whose fetch failed, until they are asked again
  var waitingFor = null;      // the scene the game waits for, if any
  var watcher = null;
  var STALL_MS = 20000;       // a fetch that brings nothing for this long has failed
  var cache = window.caches && build.hash ? caches.open('tapstage-' + build.hash).catch(function () { return null; })
    : Promise.resolve(null);

  var listViaWorker = throughWorker();
  var listed = fetch(base + 'scene-files.json', { credentials: 'same-origin' }).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status + ' for ' + base + 'scene-files.json');
    keep(base + 'scene-files.json', r.clone(), listViaWorker);
    return r.json();
  }).then(function (l) {
    list = { first: String(l.first || ''), scenes: l.scenes || {}, sizes: l.sizes || {} };
    return list;
  });

  function filesOf(scene) {
    var s = list && Object.prototype.hasOwnProperty.call(list.scenes, scene) ? list.scenes[scene] : null;
    return s && Array.isArray(s.files) ? s.files : [];
  }
  function leadsOf(scene) {
    var s = list && Object.prototype.hasOwnProperty.call(list.scenes, scene) ? list.scenes[scene] : null;
    return s && Array.isArray(s.leads) ? s.leads : [];
  }
  function known(name) { return list && Object.prototype.hasOwnProperty.call(list.sizes, name); }
  function has(scene) { return filesOf(scene).every(function (n) { return !known(n) || arrived.has(n); }); }

  // Whether a fetch made now passes through the service worker, which keeps what it fetches.
  function throughWorker() { return !!(navigator.serviceWorker && navigator.serviceWorker.controller); }
  // What was fetched past the worker (before it took the page) the page keeps in the offline copy itself.
  function keep(url, response, viaWorker) {
    if (viaWorker) return;
    cache.then(function (c) { if (c) return c.put(url, response); }).catch(function () {});
  }

  // Hands a file to the sink: true once it is there, null when it cannot be (the loader then says so).
  function write(name, bytes) {
    try {
      sink(name, bytes);
      return true;
    } catch (e) {
      console.warn('tapstage: cannot keep ' + name + ': ' + e.message);
      return null;
    }
  }

  // What the watcher is told while a scene waits: its bytes so far of all, and whether a file failed; null
  // once nothing waits.
  function progress() {
    if (waitingFor === null) return null;
    var got = 0, all = 0, broken = false;
    filesOf(waitingFor).forEach(function (n) {
      if (!known(n)) return;
      var size = Number(list.sizes[n]) || 0;
      all += size;
      got += arrived.has(n) ? size : Math.min(size, partial.get(n) || 0);
      if (failed.has(n)) broken = true;
    });
    return { scene: waitingFor, bytes: got, total: all, failed: broken };
  }
  function tell() {
    if (waitingFor !== null && has(waitingFor)) waitingFor = null;
    if (watcher) {
      try { watcher(progress()); } catch (e) { console.warn('tapstage: ' + e.message); }
    }
  }

  function land(name, bytes) {
    if (bytes) fetchedBytes += bytes.length;
    partial.delete(name);
    arrived.set(name, sink && bytes ? write(name, bytes) : bytes);
    waiters = waiters.filter(function (w) {
      if (!has(w[0])) return true;
      w[1]();
      return false;
    });
    tell();
  }

  // The body of a response, read as it comes (the watcher sees the bytes); a body that brings nothing for
  // STALL_MS fails the fetch.
  function body(name, r, abort) {
    if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
    var reader = r.body.getReader(), chunks = [], got = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(got), at = 0;
          chunks.forEach(function (c) { all.set(c, at); at += c.length; });
          return all;
        }
        abort.reset();
        chunks.push(step.value);
        got += step.value.length;
        partial.set(name, got);
        if (waitingFor !== null) tell();
        return next();
      });
    }
    return next();
  }

  // An AbortController that aborts the fetch when it is not reset for STALL_MS.
  function stallGuard() {
    var ctl = window.AbortController ? new AbortController() : null, timer = 0;
    var guard = {
      signal: ctl ? ctl.signal : undefined,
      reset: function () {
        clearTimeout(timer);
        if (ctl) timer = setTimeout(function () { ctl.abort(); }, STALL_MS);
      },
      done: function () { clearTimeout(timer); }
    };
    guard.reset();
    return guard;
  }

  function pump() {
    while (running < MAX_RUNNING && queue.length) {
      var name = queue.shift();
      running++;
      fetchOne(name).then(function () { running--; pump(); });
    }
  }

  // A file missing from the site for good (404, 410) arrives as nothing, so the scene's load goes on and its
  // loader reports it; a failed fetch (no network, a server error, a stall) is forgotten, so that it is asked
  // again: by the player's retry or the network coming back while a scene waits for it, else when a scene
  // needs it.
  function fetchOne(name) {
    var url = base + name.split('/').map(encodeURIComponent).join('/');
    var viaWorker = throughWorker();
    var guard = stallGuard();
    return fetch(url, { credentials: 'same-origin', signal: guard.signal }).then(function (r) {
      if (r.status === 404 || r.status === 410) {
        console.warn('tapstage: the site has no file ' + url);
        land(name, null);
        return;
      }
      if (!r.ok) throw new Error('HTTP ' + r.status);
      keep(url, r.clone(), viaWorker);
      return body(name, r, guard).then(function (b) { land(name, b); });
    }).catch(function (e) {
      var entry = asked.get(name);
      if (!warned) { warned = true; console.warn('tapstage: cannot fetch ' + url + ' (' + e.message + ')'); }
      asked.delete(name);
      partial.delete(name);
      if (entry && entry.urgent) {
        failed.add(name);
        // Without a waiting scene to say so (script mode's start) it is simply tried again.
        if (waitingFor === null) setTimeout(retry, 2000); else tell();
      }
    }).then(guard.done);
  }

  // The files the waiting scene lacks are asked again, first.
  function retry() {
    if (failed.size === 0) return;
    var names = Array.from(failed);
    failed.clear();
    ask(names, true);
    tell();
  }
  window.addEventListener('online', retry);

  function ask(names, urgent) {
    var front = [];
    names.forEach(function (n) {
      if (!known(n) || arrived.has(n)) return;
      var entry = asked.get(n);
      if (!entry) {
        asked.set(n, { urgent: urgent });
        if (urgent) front.push(n); else queue.push(n);
      } else if (urgent && !entry.urgent) {
        entry.urgent = true;
        var at = queue.indexOf(n);
        if (at >= 0) { queue.splice(at, 1); front.push(n); }
      }
    });
    if (front.length) queue = front.concat(queue);
    pump();
  }

  function whenScene(scene) {
    return new Promise(function (resolve) {
      ask(filesOf(scene), true);
      if (has(scene)) resolve(); else waiters.push([scene, resolve]);
    });
  }

  // The first scene's files start on their way at once, before the code has come.
  // The player sees it wait like any other scene's.
  var firstScene = listed.then(function (l) {
    var done = whenScene(l.first);
    if (!has(l.first)) { waitingFor = l.first; tell(); }
    return done;
  });
  firstScene.catch(function () {});

  var offlineAsked = false;
  return {
    /// Until the files the game starts with are there (every file, for script mode); rejects when the list
    /// cannot be had.
    start: function (everything) {
      if (!everything) return firstScene;
      return listed.then(function (l) {
        return Promise.all(Object.keys(l.scenes).map(whenScene));
      });
    },
    /// From now on every file that arrives (and each one already there) goes to `write(name, bytes)`.
    attach: function (to) {
      sink = to;
      arrived.forEach(function (bytes, name) {
        if (bytes && bytes !== true) arrived.set(name, write(name, bytes));
      });
    },
    /// Whether the scene's files are all there; when not, they are fetched before anything else.
    ready: function (scene) {
      if (!list || has(scene)) {
        if (waitingFor === scene) tell();
        return true;
      }
      if (waitingFor !== scene) {
        waitingFor = scene;
        // What failed before is the player's to retry; the scene's other files are asked now.
        ask(filesOf(scene).filter(function (n) { return !failed.has(n); }), true);
        tell();
      }
      return false;
    },
    /// `watch(state)` hears, while the game waits for a scene, `{ scene, bytes, total, failed }`, and null once
    /// it waits no more.
    watch: function (fn) { watcher = fn; tell(); },
    /// Fetches again the files of the waiting scene whose fetch failed.
    retry: retry,
    /// Fetches a scene's files in the background ahead of the scene (a name of the list; others are left).
    prefetch: function (scene) {
      if (list && Object.prototype.hasOwnProperty.call(list.scenes, scene)) ask(filesOf(scene), false);
    },
    /// The scene is shown: the scenes its doors lead to are fetched in the background.
    shown: function (scene) {
      leadsOf(scene).forEach(function (s) { ask(filesOf(s), false); });
    },
    /// The first room is playable: the service worker completes the offline copy in the background.
    playable: function () {
      if (offlineAsked) return;
      offlineAsked = true;
      window.tapstagePlayable = Date.now(); // for the tests and the figures
      if (!navigator.serviceWorker || !build.hash) return;
      navigator.serviceWorker.ready.then(function (reg) {
        if (reg.active) reg.active.postMessage({ complete: build.hash });
      }).catch(function () {});
    },
    /// For the tests and the figures: the files fetched and their bytes.
    fetched: function () {
      var n = 0;
      arrived.forEach(function (b) { if (b) n++; });
      return { files: n, bytes: fetchedBytes };
    }
  };
};
