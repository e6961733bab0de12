// Starts the game on the page: checks for WebGL 2, shows the download's progress, keeps the
// browser's own mouse and wheel behaviour off the canvas, and says so when the game ends or fails.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const message = document.getElementById('message');

  function showMessage(text) {
    loading.hidden = true;
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The game's own context, made here with the attributes the game asks for (opaque, no depth or
  // stencil, no smoothing): the game then takes this one rather than starting a second.
  if (!canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false })) {
    showMessage('ORVANE64 needs WebGL 2, which this browser does not offer.');
    return;
  }

  let failed = false;
  function fail(reason) {
    if (failed) return;
    failed = true;
    showMessage('ORVANE64 could not start: ' + reason);
  }

  // The middle button drags the camera, not the page's autoscroll; the right button sets the
  // map target, not the context menu. A click gives the keys to the game.
  canvas.addEventListener('mousedown', function (event) {
    canvas.focus();
    if (event.button !== 0) event.preventDefault();
  });
  canvas.addEventListener('auxclick', function (event) { event.preventDefault(); });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  window.Module = {
    canvas: canvas,
    // Emscripten reports the art's download as "... (loaded/total)".
    setStatus: function (text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])) + '%';
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: function (what) { fail(String(what)); },
    onExit: function (status) { if (status !== 0) fail('it stopped with status ' + status); },
    onGameEnded: function () {
      showMessage('ORVANE64 has ended. Reload the page to play again.');
    },
  };
  window.addEventListener('error', function (event) { fail(event.message); });

  const script = document.createElement('script');
  script.src = 'orvane64.js';
  script.onerror = function () { fail('orvane64.js did not load'); };
  document.body.appendChild(script);
})();
