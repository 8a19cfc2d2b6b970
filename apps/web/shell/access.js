// The accessible layer of the page: the game's accessible list (what can be tapped now, in reading order) as
// real buttons over the canvas, kept in step with the game each frame and rebuilt only when the list changed;
// and a polite live region that says what the game announces. A button's activation is the game's tap at that
// thing (the core makes it through its pointer rules); a button focused by a screen reader moves the game's
// focus there. The buttons are drawn, outlined and named, only with the high-contrast setting on; otherwise
// they are there for assistive technology alone and never take a finger's or the mouse's press.
'use strict';

(function () {
  var kKeptLines = 30;

  var style = document.createElement('style');
  style.textContent =
    '#access { position: fixed; inset: 0; pointer-events: none; }' +
    '#access button { position: absolute; box-sizing: border-box; margin: 0; padding: 0; border: 0;' +
    '  background: transparent; color: transparent; font: 14px sans-serif; opacity: 0; pointer-events: none;' +
    '  overflow: hidden; display: flex; align-items: flex-end; justify-content: center; }' +
    '#access.shown button { opacity: 1; outline: 3px solid #ffcf7a; outline-offset: -3px; color: #fff; }' +
    '#access.shown button span { background: rgba(16, 20, 24, 0.85); padding: 1px 4px; }' +
    // A name in a fingertip-sized button, smaller and closer set, so that it stays whole inside it.
    '#access.shown button.small span { font-size: 10px; line-height: 1.05; padding: 1px 2px; }' +
    '#access.shown button:focus { outline: 5px solid #fff; }' +
    '#said { position: fixed; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0);' +
    '  clip-path: inset(50%); white-space: nowrap; }';
  document.head.appendChild(style);

  window.tapstageAccess = function (module) {
    var layer = document.createElement('div');
    layer.id = 'access';
    var said = document.createElement('div');
    said.id = 'said';
    said.setAttribute('role', 'status');
    said.setAttribute('aria-live', 'polite');
    document.body.appendChild(layer);
    document.body.appendChild(said);

    var version = -1;
    var focus = -1;
    // The buttons by what they are (role, name, and which of that name), so that a button a screen reader is
    // on stays that button while others come and go or move.
    var byKey = new Map();
    var shown = [];

    function button(key) {
      var b = document.createElement('button');
      b.type = 'button';
      b.appendChild(document.createElement('span'));
      b.addEventListener('click', function (e) {
        e.preventDefault();
        module._tapstage_activate(Number(b.dataset.index));
      });
      b.addEventListener('focus', function () {
        var i = Number(b.dataset.index);
        if (focus !== i) module._tapstage_focus(i);
      });
      byKey.set(key, b);
      return b;
    }

    function update(state) {
      layer.classList.toggle('shown', state.shown);
      var count = new Map();
      var next = state.entries.map(function (e, i) {
        var what = e.role + '\u0000' + e.name;
        var n = count.get(what) || 0;
        count.set(what, n + 1);
        var key = what + '\u0000' + n;
        var b = byKey.get(key) || button(key);
        b.dataset.index = String(i);
        b.dataset.role = e.role;
        if (b.firstChild.textContent !== e.name) b.firstChild.textContent = e.name;
        if (e.role === 'slot') b.setAttribute('aria-pressed', e.selected ? 'true' : 'false');
        else b.removeAttribute('aria-pressed');
        b.style.left = e.rect[0] + 'px';
        b.style.top = e.rect[1] + 'px';
        b.style.width = e.rect[2] + 'px';
        b.style.height = e.rect[3] + 'px';
        b.classList.toggle('small', e.rect[2] < 64);
        return b;
      });
      var keep = new Set(next);
      byKey.forEach(function (b, key) {
        if (!keep.has(b)) {
          b.remove();
          byKey.delete(key);
        }
      });
      // In the list's reading order; moved only when it changed.
      var kids = layer.children;
      var same = kids.length === next.length && next.every(function (b, i) { return kids[i] === b; });
      if (!same) next.forEach(function (b) { layer.appendChild(b); });
      shown = next;
      // The game's focus (Tab, the arrows, the switch's timer) is the page's too.
      focus = state.focus;
      if (focus >= 0 && focus < shown.length && document.activeElement !== shown[focus])
        shown[focus].focus({ preventScroll: true });
    }

    function say(lines) {
      for (var i = 0; i < lines.length; i++) {
        var p = document.createElement('p');
        p.textContent = lines[i];
        said.appendChild(p);
      }
      while (said.childNodes.length > kKeptLines) said.removeChild(said.firstChild);
    }

    function frame() {
      var state = JSON.parse(module.UTF8ToString(module._tapstage_access(version)));
      if (state.said && state.said.length) say(state.said);
      if (state.entries) {
        version = state.version;
        update(state);
      }
      requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
  };
})();
