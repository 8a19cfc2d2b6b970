// The offline copy of the page: every file of one build, cached under a name made from the build's content
// hash, so a new build is a new cache. A new build's worker waits until no page of the old one is open (a
// page never mixes the files of two builds), then drops the old cache and takes the pages that have none.
//
// No file is fetched twice. On a first visit the worker fetches nothing when it installs: the page's files are
// kept as they pass through it (or as the page fetched them before it took the page), and once the first room
// is playable the page asks it to fetch the rest in the background. A new build, for a player who has the
// offline copy of an older one, is fetched whole when its worker installs, so the old copy is dropped only
// when the new one is whole.
'use strict';

var CACHE = 'tapstage-@HASH@';
var FILES = @FILES@;
// What a page of this build has loaded by the time it asks for the rest: on a first visit it came before this
// worker took the page, so the browser's own cache holds it.
var LOADED = ['./', 'app.js', 'fetch.js', 'access.js', 'loading.js', 'tapstage-web.js', 'tapstage-web.wasm', 'tapstage-web.data',
  'manifest.webmanifest', 'icon-192.png'];

function url(f) { return new URL(f, self.location).href; }
var LISTED = new Set(FILES.map(url));
var completing = null;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var older = names.some(function (n) { return n.indexOf('tapstage-') === 0 && n !== CACHE; });
    return caches.open(CACHE).then(function (cache) { if (older) return cache.addAll(FILES); });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('tapstage-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cached file first (the page with any query is the page); else the network, keeping a listed file.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var navigate = request.mode === 'navigate';
    var key = navigate ? url('./') : request;
    return cache.match(key, { ignoreSearch: navigate }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        var listed = navigate || LISTED.has(new URL(request.url).href);
        if (listed && response.status === 200 && !request.headers.has('range')) {
          cache.put(key, response.clone()).catch(function () {});
        }
        return response;
      });
    });
  }));
});

// The files the cache lacks, a few at a time; what this build's page loaded comes from the browser's cache.
function complete() {
  return caches.open(CACHE).then(function (cache) {
    function fill(f) {
      return cache.match(url(f)).then(function (hit) {
        if (hit) return;
        // The page under its other name: one fetch for both.
        if (f === 'index.html') {
          return cache.match(url('./')).then(function (page) {
            return page ? cache.put(url(f), page) : fetch(url(f)).then(function (r) { return cache.put(url(f), r); });
          });
        }
        var cached = LOADED.indexOf(f) >= 0
          ? fetch(url(f), { cache: 'only-if-cached', mode: 'same-origin' }).catch(function () { return null; })
          : Promise.resolve(null);
        return cached.then(function (r) { return r && r.ok ? r : fetch(url(f)); }).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status + ' for ' + f);
          return cache.put(url(f), r);
        });
      });
    }
    var todo = FILES.filter(function (f) { return f !== './'; });
    function lane() {
      var f = todo.shift();
      return f === undefined ? Promise.resolve() : fill(f).then(lane);
    }
    // The page first, so that its other name finds it; then three at a time.
    return fill('./').then(function () { return Promise.all([lane(), lane(), lane()]); });
  });
}

function tell(hash) {
  return self.clients.matchAll({ includeUncontrolled: true }).then(function (pages) {
    pages.forEach(function (p) { p.postMessage({ offline: hash }); });
  });
}

self.addEventListener('message', function (event) {
  if (!event.data || event.data.complete !== '@HASH@') return;
  if (!completing) {
    completing = complete().catch(function (e) {
      completing = null;
      throw e;
    });
  }
  event.waitUntil(completing.then(function () { return tell('@HASH@'); }, function (e) {
    console.warn('tapstage: the offline copy is not complete yet: ' + e.message);
  }));
});
