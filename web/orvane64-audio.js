// The page's mute button, outside the canvas. It does what the M key does, by handing the game
// an M key press, and shows what the game reports: muted or not. The game starts unmuted.
(function () {
  'use strict';

  const button = document.getElementById('mute');
  const canvas = document.getElementById('canvas');

  function show(muted) {
    button.textContent = muted ? 'Sound off' : 'Sound on';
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
  // The button stays off the game's square: where the letterbox is too narrow for it, it is not
  // shown (M still mutes).
  function place() {
    button.style.visibility = '';
    const b = button.getBoundingClientRect();
    const c = canvas.getBoundingClientRect();
    const overlaps = b.left < c.right && c.left < b.right && b.top < c.bottom && c.top < b.bottom;
    button.style.visibility = overlaps ? 'hidden' : '';
  }

  window.addEventListener('orvane-volume', function (event) { show(event.detail === 0); });
  window.addEventListener('resize', place);
  show(false);
  place();
})();
