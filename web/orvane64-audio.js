// The page's mute button, outside the canvas. It does what the M key does, by handing the game
// an M key press, and shows what the game reports: pressed while muted. Its name stays "Mute".
// The game starts unmuted.
(function () {
  'use strict';

  const button = document.getElementById('mute');
  const canvas = document.getElementById('canvas');

  function show(muted) {
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
  }

  // The game reads keys from the window's key events by their key code, as for a real M.
  function pressM() {
    ['keydown', 'keyup'].forEach(function (type) {
      const event = new KeyboardEvent(type, { key: 'm', code: 'KeyM', bubbles: true, cancelable: true });
      Object.defineProperty(event, 'keyCode', { get: function () { return 77; } });
      Object.defineProperty(event, 'which', { get: function () { return 77; } });
      window.dispatchEvent(event);
    });
  }

  button.addEventListener('click', function () {
    pressM();
    canvas.focus();
  });

  window.addEventListener('orvane-volume', function (event) { show(event.detail === 0); });
  show(false);
})();
