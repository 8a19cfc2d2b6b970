// The page's rasterizer of the draw list (--js-library, after page.js): the frame the core composed, drawn on
// the canvas at the device's pixels. The browser rasterizes a 2D canvas on the CPU, and a frame costs what it
// covers, so the page draws only what changed:
// - a frame whose list is the same as the last one's (a still scene) is not drawn again; the canvas keeps it;
// - the scene's leading items that stay as they were, or all move by the same offset (the camera pans over a
//   still room), are drawn once into a bitmap of the letterbox's size with a margin round it, and each frame
//   copies the part of that bitmap in view, unscaled, before drawing the rest (the player, what moves, the
//   texts, the controls) over it. Once the view leaves the margin, or the items under it change, the bitmap
//   is drawn again.
// The items and their order are the core's; this only decides which of them to draw afresh.

mergeInto(LibraryManager.library, {
  $TSRaster__deps: ['$TS'],
  $TSRaster: {
    // The last frame drawn: its words, texts, canvas size and letterbox, and whether every picture was drawn.
    last: null,
    // The kept bitmap: the items [0, keptCount) as they were when it was drawn (keptWords), in a canvas of the
    // letterbox (keptBox) with a margin (keptMargin) round it, handed over to keptBitmap; keptAge frames ago.
    kept: null,
    keptBitmap: null,
    keptWords: null,
    keptCount: 0,
    keptAge: 0,
    // How many frames the still leading items have stood, and how many they were.
    stillFrames: 0,
    lastStill: 0,
    watching: false,

    text: function (b) { return TS.text(HEAP32[b + 10], HEAP32[b + 11]); },

    // The item at word ia of fa/ua (its words as floats and as integers) against the one at ib of fb/ub, as
    // the same item moved by (dx, dy): everything but the place the same, sizes and alpha within a hundredth.
    // A picture is named by its id, which stays the same picture while the page runs.
    moved: function (fa, ia, ib, fb, ua, ub, dx, dy) {
      for (var k = 0; k < 18; k++) {
        if (k === 1 || k === 2) continue;
        if (k === 3 || k === 4 || k === 6) { if (Math.abs(fa[ia + k] - fb[ib + k]) > 0.01) return false; continue; }
        if (ua[ia + k] !== ub[ib + k]) return false;
      }
      return Math.abs(fa[ia + 1] - fb[ib + 1] - dx) < 0.01 && Math.abs(fa[ia + 2] - fb[ib + 2] - dy) < 0.01;
    },

    // The offset by which the kept items have moved when the frame (words at `base`) starts with them all, each
    // moved by the same; null when it does not.
    keptPrefix: function (base, count) {
      var R = TSRaster, kw = R.keptWords;
      if (!kw || !R.kept) return null;
      var n = R.keptCount;
      if (count < n) return null;
      var kf = new Float32Array(kw.buffer), ku = kw;
      var dx = HEAPF32[base + 1] - kf[1], dy = HEAPF32[base + 2] - kf[2];
      for (var i = 0; i < n; i++) {
        if (!R.moved(HEAPF32, base + i * 18, i * 18, kf, HEAP32, ku, dx, dy)) return null;
      }
      return { dx: dx, dy: dy };
    },

    // How many leading items (up to `limit`) stand as in the last frame, all moved by the same offset: what
    // may be kept. Texts and pictures not decoded yet are never kept.
    stillPrefix: function (base, limit) {
      var R = TSRaster, last = R.last;
      if (!last || !last.complete) return 0;
      var lf = new Float32Array(last.words.buffer), lu = last.words;
      var n = Math.min(limit, last.count);
      if (!n) return 0;
      var dx = HEAPF32[base + 1] - lf[1], dy = HEAPF32[base + 2] - lf[2];
      var i = 0;
      for (; i < n; i++) {
        var b = base + i * 18;
        if (HEAP32[b] === 2) break;
        if (HEAP32[b + 12] >= 0 && !TS.images[HEAP32[b + 12]]) break;
        if (!R.moved(HEAPF32, b, i * 18, lf, HEAP32, lu, dx, dy)) break;
      }
      return i;
    },

    sameAsLast: function (base, count, overlay, box, texts) {
      var last = TSRaster.last, c = TS.canvas;
      if (!last || !last.complete || last.count !== count || last.overlay !== overlay) return false;
      if (last.width !== c.width || last.height !== c.height) return false;
      for (var k = 0; k < 4; k++) if (last.box[k] !== box[k]) return false;
      var words = last.words;
      for (var i = 0; i < count * 18; i++) {
        if (words[i] !== HEAP32[base + i]) return false;
      }
      for (var t = 0; t < texts.length; t++) if (texts[t] !== last.texts[t]) return false;
      return true;
    },

    remember: function (base, count, overlay, box, texts, complete) {
      var c = TS.canvas, n = count * 18, last = TSRaster.last;
      if (!last || last.words.length < n) last = TSRaster.last = { words: new Int32Array(Math.max(n, 64 * 18)) };
      last.words.set(HEAP32.subarray(base, base + n));
      last.count = count;
      last.overlay = overlay;
      last.box = box;
      last.texts = texts;
      last.width = c.width;
      last.height = c.height;
      last.complete = complete;
    },

    // Draws the items [0, count) into the kept bitmap: the letterbox with a margin of half its width left and
    // right and an eighth of its height above and below.
    keep: function (ctx0, base, count, box) {
      var R = TSRaster;
      var mx = Math.ceil(box[2] / 2), my = Math.ceil(box[3] / 8);
      var w = box[2] + 2 * mx, h = box[3] + 2 * my;
      if (!R.kept || R.kept.width !== w || R.kept.height !== h) {
        R.kept = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(w, h) : document.createElement('canvas');
        R.kept.width = w;
        R.kept.height = h;
        R.keptCtx = R.kept.getContext('2d', { alpha: false });
      }
      var ctx = R.keptCtx;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
      ctx.setTransform(1, 0, 0, 1, mx - box[0], my - box[1]);
      for (var i = 0; i < count; i++) R.item(ctx, base + i * 18, null);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      // A bitmap of its own that the canvas copies from without taking a snapshot each frame.
      if (R.keptBitmap) R.keptBitmap.close();
      R.keptBitmap = R.kept.transferToImageBitmap ? R.kept.transferToImageBitmap() : R.kept;
      var n = count * 18;
      if (!R.keptWords || R.keptWords.length < n) R.keptWords = new Int32Array(Math.max(n, 64 * 18));
      R.keptWords.set(HEAP32.subarray(base, base + n));
      R.keptCount = count;
      R.keptMargin = [mx, my];
      R.keptBox = box;
      R.keptAge = 0;
    },

    // The part of the kept bitmap in view, when the items have moved by (dx, dy) since: false when the view has
    // left it.
    copyKept: function (ctx, box, dx, dy) {
      var R = TSRaster, kb = R.keptBox;
      for (var k = 0; k < 4; k++) if (kb[k] !== box[k]) return false;
      var sx = R.keptMargin[0] - Math.round(dx), sy = R.keptMargin[1] - Math.round(dy);
      if (sx < 0 || sy < 0 || sx + box[2] > R.keptBitmap.width || sy + box[3] > R.keptBitmap.height) return false;
      // Copied, not blended: the bitmap is opaque and covers the letterbox.
      ctx.save();
      ctx.beginPath();
      ctx.rect(box[0], box[1], box[2], box[3]);
      ctx.clip();
      ctx.drawImage(R.keptBitmap, box[0] - sx, box[1] - sy);
      ctx.restore();
      return true;
    },

    // One item. `text` is the item's words when it is a text (decoded already), else null.
    item: function (ctx, b, text) {
      var kind = HEAP32[b];
      var x = HEAPF32[b + 1], y = HEAPF32[b + 2], w = HEAPF32[b + 3], h = HEAPF32[b + 4];
      var color = HEAPU32[b + 5], alpha = Math.max(0, Math.min(1, HEAPF32[b + 6]));
      if (alpha <= 0) return true; // nothing to see
      if (kind === 2) {
        var t = TS.textImage(text === null ? TSRaster.text(b) : text, HEAP32[b + 7], HEAP32[b + 8], color, HEAP32[b + 9]);
        ctx.globalAlpha = alpha;
        ctx.drawImage(t.canvas, Math.round(x - t.cx), Math.round(y - t.cy));
        ctx.globalAlpha = 1;
        return true;
      }
      var image = HEAP32[b + 12];
      if (image >= 0) {
        var bitmap = TS.images[image];
        if (!bitmap) return false;
        var fw = HEAP32[b + 15] || bitmap.width, fh = HEAP32[b + 16] || bitmap.height;
        var flags = HEAP32[b + 17];
        ctx.globalAlpha = alpha;
        if (flags) {
          ctx.save();
          ctx.translate(x + ((flags & 1) ? w : 0), y + ((flags & 2) ? h : 0));
          ctx.scale((flags & 1) ? -1 : 1, (flags & 2) ? -1 : 1);
          ctx.drawImage(bitmap, HEAP32[b + 13], HEAP32[b + 14], fw, fh, 0, 0, w, h);
          ctx.restore();
        } else {
          ctx.drawImage(bitmap, HEAP32[b + 13], HEAP32[b + 14], fw, fh, x, y, w, h);
        }
        ctx.globalAlpha = 1;
        return true;
      }
      ctx.fillStyle = TS.css(color, alpha);
      if (kind === 0) {
        var x0 = Math.round(x), y0 = Math.round(y);
        ctx.fillRect(x0, y0, Math.round(x + w) - x0, Math.round(y + h) - y0);
      } else {
        ctx.beginPath();
        ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.fill();
      }
      return true;
    },
  },

  // Each item is 18 words: kind, x, y, w, h, colour, alpha, px, wrap, shadow, text, text length, image,
  // frame x, y, w, h, flags. Kinds: 0 rectangle, 1 ellipse, 2 text. The items before `overlay` are cut to
  // the letterbox (bx, by, bw, bh); those from `overlay` on (the pause button) may sit on the bars beside it.
  tapstage_js_draw__deps: ['$TS', '$TSRaster'],
  tapstage_js_draw: function (items, count, overlay, bx, by, bw, bh) {
    var ctx = TS.ctx, R = TSRaster;
    if (!ctx) return;
    var c = TS.canvas;
    TS.frame++;
    TS.evictTexts();
    var base = items >> 2, box = [bx, by, bw, bh];
    var texts = [];
    for (var i = 0; i < count; i++) {
      var b = base + i * 18;
      if (HEAP32[b] === 2) texts.push(R.text(b));
    }
    // A canvas whose context was lost and restored is blank; `drawAfresh` on the page (for the browser tests)
    // draws every frame from the list alone.
    if (!R.watching) {
      R.watching = true;
      c.addEventListener('contextrestored', function () { R.last = null; R.keptWords = null; });
    }
    var afresh = !!TS.page().drawAfresh;
    if (afresh) { R.last = null; R.keptWords = null; }
    if (R.sameAsLast(base, count, overlay, box, texts)) {
      // Still shown: keep the texts it draws from being evicted.
      for (var u = 0; u < count; u++) {
        var ub = base + u * 18;
        if (HEAP32[ub] === 2) TS.textImage(texts.shift(), HEAP32[ub + 7], HEAP32[ub + 8], HEAPU32[ub + 5], HEAP32[ub + 9]);
      }
      return;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    if (!count) {
      ctx.fillRect(0, 0, c.width, c.height);
      R.last = null;
      return;
    }

    // What of the scene can come from the kept bitmap.
    var from = 0, shift = overlay > 0 && !afresh ? R.keptPrefix(base, overlay) : null;
    R.keptAge++;
    var still = overlay > 0 && !afresh ? R.stillPrefix(base, overlay) : 0;
    // The bitmap is drawn again when what it holds changed, or when more of the scene has stood still for a
    // while than it holds (a picture decoded since, a door that stopped opening); only what has stood for a few
    // frames is kept, so that a scene changing all the time is not drawn twice each frame.
    R.stillFrames = still > 0 && still === R.lastStill ? R.stillFrames + 1 : 0;
    R.lastStill = still;
    var settled = R.stillFrames >= 3;
    var fresh = settled && (!shift || (still > R.keptCount && R.keptAge > 30));
    if (fresh) {
      R.keep(ctx, base, still, box);
      shift = { dx: 0, dy: 0 };
    }
    var useKept = !!shift && R.copyKept(ctx, box, shift.dx, shift.dy);
    if (!useKept && shift && settled) {
      // The view left the margin: the bitmap again, around the view as it is now.
      R.keep(ctx, base, still, box);
      useKept = R.copyKept(ctx, box, 0, 0);
    }
    if (useKept) {
      from = R.keptCount;
      // The bars round the letterbox only.
      if (by > 0) ctx.fillRect(0, 0, c.width, by);
      if (by + bh < c.height) ctx.fillRect(0, by + bh, c.width, c.height - by - bh);
      if (bx > 0) ctx.fillRect(0, by, bx, bh);
      if (bx + bw < c.width) ctx.fillRect(bx + bw, by, c.width - bx - bw, bh);
    } else {
      ctx.fillRect(0, 0, c.width, c.height);
    }

    var complete = true, t = 0;
    ctx.save();
    ctx.beginPath();
    ctx.rect(bx, by, bw, bh);
    ctx.clip();
    var clipped = true;
    for (var j = 0; j < from; j++) if (HEAP32[base + j * 18] === 2) t++;
    for (var k = from; k < count; k++) {
      var kb = base + k * 18;
      if (clipped && k >= overlay) { ctx.restore(); clipped = false; }
      var isText = HEAP32[kb] === 2;
      if (!R.item(ctx, kb, isText ? texts[t] : null)) complete = false;
      if (isText) t++;
    }
    if (clipped) ctx.restore();
    R.remember(base, count, overlay, box, texts, complete);
  },
});
