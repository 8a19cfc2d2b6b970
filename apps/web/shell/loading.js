// Says that the game is loading while it waits for a scene's files (fetch.js): after a short grace, so that
// a fast network never shows it, a small box over the screen with "Loading…" and how much of the scene has
// come; when a file fails, that the files cannot be fetched and a button to try again. The box is the page's
// alone: the game sees no frame while it waits, and nothing of it. Its words are a polite live region of
// their own, so that a screen reader hears "Loading…" once and the failure once, never every percent.
'use strict';

window.tapstageLoading = function (fetcher) {
  var GRACE_MS = 300;
  var box = document.getElementById('loading');
  var words = box.querySelector('.words');
  var bar = box.querySelector('.bar > span');
  var again = box.querySelector('button');
  var timer = 0;
  var state = null;

  again.addEventListener('click', function (event) {
    event.stopPropagation();
    fetcher.retry();
  });

  function say(text) { if (words.textContent !== text) words.textContent = text; }

  function draw() {
    if (!state) return;
    box.classList.add('shown');
    if (state.failed) {
      say('The game cannot load. Check the connection.');
      again.hidden = false;
    } else {
      say('Loading\u2026');
      again.hidden = true;
    }
    var share = state.total > 0 ? Math.min(1, state.bytes / state.total) : 0;
    bar.style.width = (share * 100).toFixed(1) + '%';
  }

  fetcher.watch(function (now) {
    state = now;
    if (!now) {
      clearTimeout(timer);
      timer = 0;
      box.classList.remove('shown');
      say('');
      return;
    }
    if (box.classList.contains('shown') || now.failed) {
      draw();
    } else if (!timer) {
      timer = setTimeout(function () { timer = 0; draw(); }, GRACE_MS);
    }
  });
};
