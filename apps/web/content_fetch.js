// The module's side of fetching content by scene (the page's shell/fetch.js does the fetching), linked into
// the module (--js-library): the files the game starts with are written into the content's folder of the
// module's file system before main runs, and every later one as it arrives; the game asks whether a scene's
// files are there before it loads the scene, and says which scene it shows and when the first room is
// playable (and the saved scene, to fetch ahead). Without the page's fetcher (Module.tapstage.fetcher) the whole content is packed.

mergeInto(LibraryManager.library, {
  $TSF__deps: ['$FS'],
  $TSF__postset: "addOnPreRun(function () { TSF.start(); });",
  $TSF: {
    fetcher: function () { return (Module['tapstage'] || {}).fetcher || null; },
    start: function () {
      var page = Module['tapstage'] || {}, f = TSF.fetcher();
      if (!f) return;
      var dir = '/content/' + page.content + '/';
      f.attach(function (name, bytes) {
        var path = dir + name, at = path.lastIndexOf('/');
        FS.mkdirTree(path.slice(0, at));
        FS.writeFile(path, bytes);
      });
      // Script mode plays whatever its script asks for: it starts once every file is there.
      addRunDependency('tapstage-content');
      f.start(!!page.script || page.scriptUrl !== undefined).then(function () {
        removeRunDependency('tapstage-content');
      }, function (e) {
        console.warn('tapstage: the content\'s files cannot be fetched: ' + e.message);
        removeRunDependency('tapstage-content');
      });
    }
  },

  tapstage_js_scene_ready__deps: ['$TSF'],
  tapstage_js_scene_ready: function (name) {
    var f = TSF.fetcher();
    return !f || f.ready(UTF8ToString(name)) ? 1 : 0;
  },

  tapstage_js_scene_shown__deps: ['$TSF'],
  // A scene is shown: what its doors lead to is fetched, and the scene the main menu's Continue would load
  // (the store's, which no scene names).
  tapstage_js_scene_shown: function (name) {
    var f = TSF.fetcher();
    if (!f) return;
    f.shown(UTF8ToString(name));
    var saved = UTF8ToString(Module['_tapstage_saved_scene']());
    if (saved) f.prefetch(saved);
  },

  tapstage_js_playable__deps: ['$TSF'],
  tapstage_js_playable: function () {
    var f = TSF.fetcher();
    if (f) f.playable();
  }
});
