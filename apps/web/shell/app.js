// Starts tapstage-web in the page: picks the packed content (its pictures and sounds fetched by scene,
// fetch.js), mounts the progress folder on IndexedDB, and wires what the page itself owns: the back gesture
// (caught every time), fullscreen and landscape at the first tap, sound at the first tap, saving when the page
// goes away, the service worker, script mode (?script=URL&speed=N), and the language (?lang=de, else the
// setting, else navigator.language).
'use strict';

(function () {
  var build = window.TAPSTAGE_BUILD;
  var params = new URLSearchParams(location.search);
  var content = params.get('content') || build.contents[0];
  var scriptUrl = params.get('script');
  var speed = Math.max(1, parseInt(params.get('speed') || '1', 10) || 1);
  var portrait = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  var module = null;

  function message(text) {
    var m = document.getElementById('message');
    m.textContent = text;
    m.classList.add('shown');
  }

  var page = {
    content: content,
    speed: speed,
    // The language: ?lang= asks for one of the content's; else the player's setting, else the browser's.
    lang: params.get('lang') || '',
    language: navigator.language || '',
    lines: [],
    held: function () { return portrait.matches; },
    onResult: function (result) {
      window.tapstageResult = result;
      console.log('tapstage: script done: ' + result.passed + ' passed, ' + result.failed + ' failed');
    },
    onQuit: function () { message('The game has ended. Reload the page to play again.'); },
    onFirstFrame: function () {
      window.tapstageFirstFrame = performance.now();
      if (performance.mark) performance.mark('tapstage-first-frame');
    }
  };
  if (scriptUrl !== null) page.scriptUrl = scriptUrl;
  // The content's pictures and sounds, by scene (fetch.js): the first scene's start on their way now.
  if (build.contents.indexOf(content) >= 0 && window.tapstageContent) {
    page.fetcher = window.tapstageContent(content, build);
    window.tapstageFetched = page.fetcher.fetched;
    // While the game waits for a scene's files, the page says so (loading.js).
    if (window.tapstageLoading) window.tapstageLoading(page.fetcher);
  }
  window.tapstagePage = page;

  // The phone's back gesture is a step back in the history: an entry of our own on top of the page's turns it
  // into the back key, and it is laid again at once after every step back, so that no run of backs leaves the
  // game (only the game's own main-menu button and closing the browser do). The back key only ever pauses.
  // Chromium's back button passes over entries laid while the page has had no tap since; a tap makes them count.
  function guard() {
    if (!(history.state && history.state.tapstage)) history.pushState({ tapstage: true }, '');
  }
  guard();
  window.addEventListener('popstate', function () {
    guard();
    if (module) module._tapstage_back();
  });

  // The first tap: fullscreen and landscape where the browser allows, and sound (autoplay rules).
  var first = true;
  function gesture() {
    if (!first) return;
    first = false;
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
    resumeSound();
  }
  function resumeSound() {
    var ctx = module && module.tapstageAudio && module.tapstageAudio();
    if (ctx && ctx.state !== 'running') ctx.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, { capture: true, passive: true });
  });
  // Sound stays off until a tap; later taps resume it if the browser suspended it.
  window.addEventListener('pointerup', resumeSound, { passive: true });

  // Progress is saved and written through to IndexedDB whenever the page may be going away.
  function save() { if (module) module._tapstage_save(); }
  window.addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') save(); });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('tapstage: no offline copy', e); });
    // The worker says when this build's offline copy is whole.
    navigator.serviceWorker.addEventListener('message', function (event) {
      if (event.data && event.data.offline === build.hash) window.tapstageOffline = true;
    });
  }

  window.startTapstage = function () {
    if (build.contents.indexOf(content) < 0) {
      message('No game "' + content + '" is packed with this page.');
      window.tapstageResult = { passed: 0, failed: 0, code: 2, lines: ['no content ' + content] };
      return;
    }
    // Script mode plays only scripts of this page's own site (the packed content's, or any same-origin path),
    // fetched without following a redirect away; anything else, a data: or another site's address among them,
    // is refused before it is fetched.
    var scriptHref = null;
    if (scriptUrl !== null) {
      var u = null;
      try { u = new URL(scriptUrl, location.href); } catch (e) { u = null; }
      if (!u || u.origin !== location.origin || (u.protocol !== 'http:' && u.protocol !== 'https:')) {
        var why = 'script mode plays only scripts of this site; refused ' + JSON.stringify(scriptUrl);
        console.warn('tapstage: ' + why);
        message('This script is not one of this site\'s, so it is not played.');
        window.tapstageResult = { passed: 0, failed: 0, code: 2, lines: [why] };
        return;
      }
      scriptHref = u.href;
    }
    var script = scriptHref === null ? Promise.resolve(null)
      : fetch(scriptHref, { credentials: 'same-origin', redirect: 'error' }).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          if (new URL(r.url).origin !== location.origin) throw new Error('the script is not this site\'s');
          return r.text();
        });
    script.then(function (text) {
      if (text !== null) page.script = text;
      return createTapstage({
        tapstage: page,
        canvas: document.getElementById('screen'),
        print: function (t) { console.log(t); },
        printErr: function (t) { console.warn(t); }
      });
    }).then(function (m) {
      module = m;
      // For the browser tests and the figures: the running game's state, and the frame times so far.
      window.tapstageProbe = function (id) {
        var n = m.lengthBytesUTF8(id || '') + 1, p = m._malloc(n);
        m.stringToUTF8(id || '', p, n);
        var text = m.UTF8ToString(m._tapstage_probe(p));
        m._free(p);
        return JSON.parse(text);
      };
      window.tapstageSavedScene = function () { return m.UTF8ToString(m._tapstage_saved_scene()); };
      window.tapstageStats = function () { return JSON.parse(m.UTF8ToString(m._tapstage_stats())); };
      window.tapstageStatsReset = function () { m._tapstage_stats_reset(); };
      window.tapstageVoices = function () { return m.tapstageVoices(); };
      window.tapstageDecode = function (bytes, path) { return m.tapstageDecode(bytes, path); };
      if (window.tapstageAccess) window.tapstageAccess(m);
    }).catch(function (e) {
      message('The game could not start: ' + e.message);
      window.tapstageResult = { passed: 0, failed: 0, code: 2, lines: ['cannot start: ' + e.message] };
    });
  };
})();
