// The page's side of tapstage-web, linked into the module (--js-library): the canvas the draw list is
// rasterized on, text measuring, pictures decoded by the browser, Web Audio, the screen wake lock, flushing the
// progress folder to IndexedDB, and what script mode reports. The page itself (shell/app.js) sets up
// Module.tapstage before the module starts.

mergeInto(LibraryManager.library, {
  $TS__deps: ['$FS'],
  // The progress folder lives in IndexedDB: read back before main runs.
  $TS__postset: "TS.tones = new Map(); TS.files = new Map(); TS.voices = new Map(); TS.texts = new Map();" +
    "TS.decoder = new TextDecoder();" +
    "Module['tapstageAudio'] = function () { return TS.ensureAudio(); };" +
    // For the browser tests: the voices asked for, each with its file (none for a tone) and whether it sounds.
    "Module['tapstageVoices'] = function () { var out = [];" +
    "  TS.voices.forEach(function (v, key) { out.push({ key: key, file: v.file, loop: v.loop, sounding: !!v.source }); });" +
    "  return out; };" +
    // For the browser tests: what the page's decoding makes of a file's bytes (null when it cannot).
    "Module['tapstageDecode'] = function (bytes, path) {" +
    "  if (!TS.ensureAudio()) return Promise.resolve(null);" +
    "  return TS.decode(bytes.slice().buffer, path).then(function (b) {" +
    "    return b && { length: b.length, rate: b.sampleRate }; }); };" +
    "addOnPreRun(function () {" +
    "  FS.mkdir('/progress'); FS.mount(IDBFS, {}, '/progress'); addRunDependency('progress');" +
    "  FS.syncfs(true, function (err) {" +
    "    if (err) console.warn('tapstage: the saved progress could not be read', err);" +
    "    removeRunDependency('progress');" +
    "  });" +
    "});",
  $TS: {
    canvas: null,
    ctx: null,
    images: [],
    fonts: {},
    audio: null,
    master: null,
    groups: [],
    tones: null,
    files: null,
    voices: null,
    muted: false,
    volume: 1,
    flushing: false,
    flushAgain: false,
    wake: null,
    wakeWanted: false,
    decoder: null,
    texts: null,
    frame: 0,

    page: function () { return Module['tapstage'] || {}; },
    font: function (px) { return px + 'px ' + (TS.page().font || 'sans-serif'); },
    text: function (ptr, len) { return TS.decoder.decode(HEAPU8.subarray(ptr, ptr + len)); },
    css: function (c, a) {
      return 'rgba(' + ((c >>> 16) & 255) + ',' + ((c >>> 8) & 255) + ',' + (c & 255) + ',' + a + ')';
    },

    // Lines as SDL_ttf wraps them: words kept whole, broken at spaces when a line would pass the width.
    lines: function (ctx, text, wrap) {
      var out = [];
      text.split('\n').forEach(function (para) {
        if (wrap <= 0) { out.push(para); return; }
        var line = '';
        para.split(' ').forEach(function (word) {
          var next = line ? line + ' ' + word : word;
          if (line && ctx.measureText(next).width > wrap) { out.push(line); line = word; } else { line = next; }
        });
        out.push(line);
      });
      return out;
    },

    // A text drawn once into a canvas of its own and reused while it is shown, as the desktop keeps textures.
    textImage: function (text, px, wrap, color, shadow) {
      var key = px + '/' + wrap + '/' + color + '/' + shadow + '/' + text;
      var t = TS.texts.get(key);
      if (!t) {
        var c = document.createElement('canvas'), ctx = c.getContext('2d');
        ctx.font = TS.font(px);
        var lines = TS.lines(ctx, text, wrap), lh = Math.round(px * 1.17);
        var off = shadow ? Math.max(1, Math.floor(px / 16)) : 0, w = 1;
        for (var i = 0; i < lines.length; i++) w = Math.max(w, Math.ceil(ctx.measureText(lines[i]).width));
        c.width = w + off + 2;
        c.height = lines.length * lh + off + 2;
        ctx.font = TS.font(px);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        var cx = 1 + w / 2;
        if (shadow) {
          ctx.fillStyle = 'rgba(0,0,0,0.8)';
          for (var s = 0; s < lines.length; s++) ctx.fillText(lines[s], cx + off, 1 + lh / 2 + s * lh + off);
        }
        ctx.fillStyle = TS.css(color, 1);
        for (var l = 0; l < lines.length; l++) ctx.fillText(lines[l], cx, 1 + lh / 2 + l * lh);
        t = { canvas: c, cx: cx, cy: 1 + (lines.length * lh) / 2, used: 0 };
        TS.texts.set(key, t);
      }
      t.used = TS.frame;
      return t;
    },
    evictTexts: function () {
      if (TS.frame % 120 !== 0) return;
      TS.texts.forEach(function (t, key) { if (TS.frame - t.used > 120) TS.texts.delete(key); });
    },

    ensureAudio: function () {
      if (TS.audio) return TS.audio;
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      TS.audio = new AC();
      TS.master = TS.audio.createGain();
      TS.master.connect(TS.audio.destination);
      for (var g = 0; g < 3; g++) {
        var n = TS.audio.createGain();
        n.connect(TS.master);
        TS.groups.push(n);
      }
      TS.applyVolume();
      return TS.audio;
    },
    groupVolumes: [1, 1, 1],
    applyVolume: function () {
      if (TS.master) TS.master.gain.value = TS.muted ? 0 : TS.volume;
      for (var g = 0; g < TS.groups.length; g++) TS.groups[g].gain.value = TS.groupVolumes[g];
    },

    // A synthesized sound, one pass of it, as the desktop's synth plays it: a tone with its third harmonic
    // (or noise low-passed at the tone), a fast attack, and an exponential fade to silence over its length.
    toneBuffer: function (tone, length, noise) {
      var key = tone + '/' + length + '/' + noise;
      var buf = TS.tones.get(key);
      if (buf) return buf;
      var ctx = TS.audio, rate = ctx.sampleRate;
      var n = Math.max(1, Math.round(Math.max(length, 0.02) * rate));
      buf = ctx.createBuffer(1, n, rate);
      var d = buf.getChannelData(0), f = Math.min(Math.max(tone, 20), 20000);
      var attack = 0.004, phase = 0, filtered = 0, seed = 0x9e3779b9 >>> 0;
      var k = 1 - Math.exp(-2 * Math.PI * f / rate);
      for (var i = 0; i < n; i++) {
        var t = i / rate, left = (n - i) / rate;
        var env = Math.min(1, t / attack, left / attack) * Math.exp(-3 * i / n);
        var s;
        if (noise) {
          seed ^= seed << 13; seed >>>= 0; seed ^= seed >>> 17; seed ^= seed << 5; seed >>>= 0;
          filtered += k * (seed / 2147483648 - 1 - filtered);
          s = filtered * 1.5;
        } else {
          s = Math.sin(phase) + 0.25 * Math.sin(3 * phase);
          phase += 2 * Math.PI * f / rate;
        }
        d[i] = s * env * 0.18;
      }
      TS.tones.set(key, buf);
      return buf;
    },
    fileBuffer: function (path) {
      var p = TS.files.get(path);
      if (p) return p;
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { bytes = null; }
      if (!bytes) {
        p = Promise.resolve(null);
      } else {
        p = TS.decode(bytes.slice().buffer, path);
      }
      TS.files.set(path, p);
      return p;
    },
    // The AudioBuffer of a sound file's bytes, or null. A browser that cannot decode the file's format (an
    // older Safari and Ogg Vorbis) plays the game without that sound: a warning, never an error. The callbacks
    // serve browsers whose decodeAudioData returns nothing; where it returns a promise, its rejection is
    // handled here, or Chromium reports it as an uncaught error.
    decode: function (buffer, path) {
      return new Promise(function (resolve) {
        var failed = function () {
          console.warn('tapstage: cannot decode the sound ' + path);
          resolve(null);
        };
        var decoding = TS.audio.decodeAudioData(buffer, resolve, failed);
        if (decoding && typeof decoding.catch === 'function') decoding.catch(function () {});
      });
    },
    play: function (key, buffer, loop, group) {
      var voice = TS.voices.get(key);
      if (!buffer || !voice || voice.source) return;
      var ctx = TS.audio;
      var src = ctx.createBufferSource();
      src.buffer = buffer;
      src.loop = !!loop;
      var gain = ctx.createGain();
      gain.gain.value = voice.volume;
      src.connect(gain);
      gain.connect(TS.groups[group] || TS.groups[0]);
      voice.source = src;
      voice.gain = gain;
      src.onended = function () { if (TS.voices.get(key) === voice) TS.voices.delete(key); };
      src.start();
    },
    // Stops a voice's source at once, or after fading it to silence over `fade` seconds.
    silence: function (voice, fade) {
      if (!voice.source) return;
      try {
        if (fade > 0 && voice.gain) {
          var t = TS.audio.currentTime, g = voice.gain.gain;
          g.cancelScheduledValues(t);
          g.setValueAtTime(g.value, t);
          g.linearRampToValueAtTime(0, t + fade);
          voice.source.stop(t + fade);
        } else {
          voice.source.stop();
        }
      } catch (e) {}
    },

    flush: function () {
      if (TS.flushing) { TS.flushAgain = true; return; }
      TS.flushing = true;
      FS.syncfs(false, function (err) {
        TS.flushing = false;
        if (err) console.warn('tapstage: the progress could not be written to the browser storage', err);
        if (TS.flushAgain) { TS.flushAgain = false; TS.flush(); }
      });
    },

    requestWake: function () {
      if (!TS.wakeWanted || TS.wake || !navigator.wakeLock || document.visibilityState !== 'visible') return;
      navigator.wakeLock.request('screen').then(function (lock) {
        TS.wake = lock;
        lock.addEventListener('release', function () { if (TS.wake === lock) TS.wake = null; });
        if (!TS.wakeWanted) { lock.release(); }
      }).catch(function () {});
    }
  },

  tapstage_js_config__deps: ['$TS', 'malloc'],
  tapstage_js_config: function (key) {
    var v = TS.page()[UTF8ToString(key)];
    if (v === undefined || v === null) return 0;
    v = String(v);
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },

  tapstage_js_canvas__deps: ['$TS'],
  tapstage_js_canvas: function (out) {
    if (!TS.canvas) {
      TS.canvas = document.getElementById('screen');
      TS.ctx = TS.canvas.getContext('2d', { alpha: false });
    }
    var c = TS.canvas, dpr = window.devicePixelRatio || 1;
    var cw = c.clientWidth, ch = c.clientHeight;
    var w = Math.max(1, Math.round(cw * dpr)), h = Math.max(1, Math.round(ch * dpr));
    if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = cw;
    HEAP32[(out >> 2) + 3] = ch;
  },

  tapstage_js_measure__deps: ['$TS'],
  tapstage_js_measure: function (ptr, len, px) {
    if (!TS.ctx) return 0;
    TS.ctx.font = TS.font(px);
    return Math.ceil(TS.ctx.measureText(TS.text(ptr, len)).width);
  },

  tapstage_js_image__deps: ['$TS'],
  tapstage_js_image: function (id, path) {
    var name = UTF8ToString(path);
    TS.images[id] = null;
    var bytes;
    try { bytes = FS.readFile(name); } catch (e) {
      console.warn('tapstage: no picture ' + name);
      return;
    }
    createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(function (bitmap) {
      TS.images[id] = bitmap;
    }).catch(function () { console.warn('tapstage: cannot decode the picture ' + name); });
  },

  // tapstage_js_draw: raster.js.

  tapstage_js_sound_start__deps: ['$TS'],
  tapstage_js_sound_start: function (key, file, tone, length, loop, noise, volume, group) {
    var ctx = TS.ensureAudio();
    if (!ctx) return;
    var old = TS.voices.get(key);
    if (old) TS.silence(old, 0);
    // Before the first tap the browser keeps sound off: a short sound is skipped, a looping one waits.
    if (ctx.state !== 'running' && !loop) { TS.voices.delete(key); return; }
    var path = UTF8ToString(file);
    TS.voices.set(key, { source: null, gain: null, volume: Math.max(0, Math.min(1, volume)), file: path, loop: !!loop });
    if (path) {
      TS.fileBuffer(path).then(function (buf) { TS.play(key, buf, loop, group); });
    } else {
      TS.play(key, TS.toneBuffer(tone, length, noise), loop, group);
    }
  },

  tapstage_js_sound_stop__deps: ['$TS'],
  tapstage_js_sound_stop: function (key, fade) {
    var v = TS.voices.get(key);
    TS.voices.delete(key);
    if (v) TS.silence(v, fade);
  },

  // A voice that goes on into the next scene at that scene's volume, turned to it smoothly.
  tapstage_js_sound_volume__deps: ['$TS'],
  tapstage_js_sound_volume: function (key, volume) {
    var v = TS.voices.get(key);
    if (!v) return;
    v.volume = Math.max(0, Math.min(1, volume));
    if (v.gain) v.gain.gain.setTargetAtTime(v.volume, TS.audio.currentTime, 0.15);
  },

  tapstage_js_sound_stop_all__deps: ['$TS'],
  tapstage_js_sound_stop_all: function () {
    TS.voices.forEach(function (v) { TS.silence(v, 0); });
    TS.voices.clear();
  },

  // The settings' volumes per sound group (music, effects, ambience) and their mute.
  tapstage_js_volumes__deps: ['$TS'],
  tapstage_js_volumes: function (music, effects, ambience, muted) {
    TS.groupVolumes = [effects, music, ambience];
    TS.muted = !!muted;
    TS.applyVolume();
  },

  tapstage_js_wake_lock__deps: ['$TS'],
  tapstage_js_wake_lock: function (on) {
    TS.wakeWanted = !!on;
    if (on) { TS.requestWake(); } else if (TS.wake) { var l = TS.wake; TS.wake = null; l.release().catch(function () {}); }
  },

  tapstage_js_flush__deps: ['$TS'],
  tapstage_js_flush: function () { TS.flush(); },

  tapstage_js_line: function (line) {
    var text = UTF8ToString(line);
    var page = Module['tapstage'];
    if (page && page.lines) page.lines.push(text);
    console.log(text);
  },

  tapstage_js_result: function (passed, failed, code) {
    var page = Module['tapstage'] || {};
    var result = { passed: passed, failed: failed, code: code, lines: (page.lines || []).slice() };
    if (page.onResult) page.onResult(result);
  },

  tapstage_js_quit: function () {
    var page = Module['tapstage'];
    if (page && page.onQuit) page.onQuit();
  },

  tapstage_js_first_frame: function () {
    var page = Module['tapstage'];
    if (page && page.onFirstFrame) page.onFirstFrame();
  },

  tapstage_js_held_by_page: function () {
    var page = Module['tapstage'];
    return document.visibilityState === 'hidden' || (page && page.held && page.held()) ? 1 : 0;
  }
});
