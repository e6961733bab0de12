// The page's own controls around the game's square: on touch screens the throttle, rudder and
// Back pads (each holds its key while a finger is on it); everywhere a "?" button with a sheet of
// the controls and a fullscreen button. None of them ever covers the square.
(function () {
  'use strict';

  // Pixel glyphs, one string per row ('#' lit), drawn as crisp squares in the game's light ink.
  const GLYPHS = {
    up: ['...#...', '..###..', '.#####.', '#######', '..###..', '..###..', '..###..'],
    down: ['..###..', '..###..', '..###..', '#######', '.#####.', '..###..', '...#...'],
    left: ['...#...', '..##...', '.######', '#######', '.######', '..##...', '...#...'],
    right: ['...#...', '...##..', '######.', '#######', '######.', '...##..', '...#...'],
    back: ['..#....', '.##....', '#######', '.##...#', '..#...#', '......#', '..#####'],
    help: ['.###.', '#...#', '....#', '..##.', '..#..', '.....', '..#..'],
    fullscreen: ['##...##', '#.....#', '.......', '.......', '.......', '#.....#', '##...##'],
  };

  // The pads: which key each holds, where it goes (throttle on one side, rudder and Back on the
  // other) and what it is called.
  const PADS = [
    { group: 'throttle', code: 'KeyW', key: 'w', glyph: 'up', label: 'Throttle up (W)' },
    { group: 'throttle', code: 'KeyS', key: 's', glyph: 'down', label: 'Throttle down (S)' },
    { group: 'rudder', code: 'KeyA', key: 'a', glyph: 'left', label: 'Rudder left (A)' },
    { group: 'rudder', code: 'KeyD', key: 'd', glyph: 'right', label: 'Rudder right (D)' },
    { group: 'back', code: 'Escape', key: 'Escape', glyph: 'back', label: 'Back (Escape)' },
  ];

  // The controls, as README's table has them.
  const SHEET = [
    ['Keyboard and mouse', [
      ['Left button', 'press buttons; on the map, select the nearest island'],
      ['Middle button, drag', 'orbit the camera; turn the turret; pan the map'],
      ['Right button', 'on the map, set (and drag) the navigation target'],
      ['Wheel', 'zoom the camera or the scope'],
      ['W / S', 'speed up / slow down'],
      ['A / D', 'turn left / right'],
      ['Escape', 'back; on the title screen, quit'],
      ['M', 'sound on / off'],
      ['F11', 'fullscreen'],
    ]],
    ['Trackpad', [
      ['Shift / Alt + drag', 'as the middle button (Alt where the system leaves it)'],
      ['Ctrl + click', 'as the right button'],
      ['Two-finger scroll', 'as the wheel'],
    ]],
    ['Keyboard alone', [
      ['Arrows, Q / E, Enter', 'move between the buttons, press; in the views Q / E move, the arrows look'],
      ['+ / -', 'zoom in / out'],
      ['N / I', 'on the map, target / island at its centre'],
    ]],
    ['Gamepad', [
      ['D-pad, left stick', 'move between the buttons; in the game steer (LB / RB move)'],
      ['A / B', 'press the button / back'],
      ['Right stick, triggers', 'look (orbit, turret, pan); zoom out / in'],
      ['X / Y, Start', 'on the map, target / island at its centre; the map and back'],
    ]],
    ['Touch', [
      ['Tap', 'as a left click'],
      ['Drag', 'as the middle button'],
      ['Hold half a second', 'as the right button, until you lift'],
      ['Pinch', 'as the wheel'],
      ['Pads beside the game', 'W, S, A, D and Back'],
    ]],
  ];

  const SVG = 'http://www.w3.org/2000/svg';
  function glyph(name) {
    const rows = GLYPHS[name];
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', '0 0 ' + rows[0].length + ' ' + rows.length);
    svg.setAttribute('shape-rendering', 'crispEdges');
    svg.setAttribute('aria-hidden', 'true');
    rows.forEach(function (row, y) {
      for (let x = 0; x < row.length; x++) {
        if (row[x] !== '#') continue;
        const cell = document.createElementNS(SVG, 'rect');
        cell.setAttribute('x', x);
        cell.setAttribute('y', y);
        cell.setAttribute('width', 1);
        cell.setAttribute('height', 1);
        svg.appendChild(cell);
      }
    });
    return svg;
  }

  // A page button acts on a click, or at once on a finger's lift (with no click after it).
  function onPress(element, action) {
    element.addEventListener('click', action);
    element.addEventListener('touchend', function (event) {
      event.preventDefault();
      action();
    });
  }

  function button(id, glyphName, label) {
    const element = document.createElement('button');
    element.type = 'button';
    element.id = id;
    element.className = 'pixel-button';
    element.setAttribute('aria-label', label);
    element.title = label;
    element.appendChild(glyph(glyphName));
    return element;
  }

  const canvas = document.getElementById('canvas');
  const touchScreen = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  if (touchScreen) document.documentElement.classList.add('touch-screen');

  function sendKey(type, pad) {
    window.dispatchEvent(new KeyboardEvent(type, { code: pad.code, key: pad.key, bubbles: true }));
  }

  // A pad holds its key while any finger is on it, however many other pads are held.
  function makePad(pad, parent) {
    const element = button('pad-' + pad.code, pad.glyph, pad.label);
    element.classList.add('pad');
    const fingers = new Set();
    element.addEventListener('touchstart', function (event) {
      event.preventDefault();
      const wasHeld = fingers.size > 0;
      for (const t of event.changedTouches) fingers.add(t.identifier);
      if (!wasHeld) {
        element.classList.add('held');
        sendKey('keydown', pad);
      }
    });
    function lift(event) {
      event.preventDefault();
      for (const t of event.changedTouches) fingers.delete(t.identifier);
      if (fingers.size === 0 && element.classList.contains('held')) {
        element.classList.remove('held');
        sendKey('keyup', pad);
      }
    }
    element.addEventListener('touchend', lift);
    element.addEventListener('touchcancel', lift);
    parent.appendChild(element);
  }

  if (touchScreen) {
    const pads = document.createElement('div');
    pads.id = 'pads';
    const groups = {};
    for (const name of ['throttle', 'back', 'rudder']) {
      groups[name] = document.createElement('div');
      groups[name].className = 'pad-group';
      groups[name].id = 'pads-' + name;
      pads.appendChild(groups[name]);
    }
    PADS.forEach(function (pad) { makePad(pad, groups[pad.group]); });
    document.body.appendChild(pads);
  }

  // ---- fullscreen: the page's button, and F11 through the game -----------------------------------
  const root = document.documentElement;
  const fullscreenAllowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  function toggleFullscreen() {
    const current = document.fullscreenElement || document.webkitFullscreenElement;
    // A refusal (no user gesture, or the browser's own fullscreen) leaves the page as it is.
    if (current) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(function () {});
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
  }
  // The game's F11 arrives as this event on the canvas.
  canvas.addEventListener('togglefullscreen', toggleFullscreen);

  // ---- the "?" sheet ------------------------------------------------------------------------------
  const sheet = document.createElement('div');
  sheet.id = 'help-sheet';
  sheet.hidden = true;
  sheet.setAttribute('role', 'dialog');
  sheet.setAttribute('aria-label', 'Controls');
  const panel = document.createElement('div');
  panel.className = 'help-panel';
  SHEET.forEach(function (section) {
    const heading = document.createElement('h2');
    heading.textContent = section[0];
    panel.appendChild(heading);
    const table = document.createElement('table');
    section[1].forEach(function (row) {
      const tr = table.insertRow();
      tr.insertCell().textContent = row[0];
      tr.insertCell().textContent = row[1];
    });
    panel.appendChild(table);
  });
  const hint = document.createElement('p');
  hint.textContent = 'Tap, click or press Escape to close.';
  panel.appendChild(hint);
  sheet.appendChild(panel);
  document.body.appendChild(sheet);

  function closeSheet() {
    sheet.hidden = true;
    canvas.focus();
  }
  onPress(sheet, closeSheet);
  // Ahead of the game's own listeners: while the sheet is open no key reaches the game, and the
  // Escape that closes it does not go back a screen.
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, function (event) {
      if (sheet.hidden) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      if (type === 'keydown' && event.key === 'Escape') closeSheet();
    }, true);
  }

  // The "?" and fullscreen buttons go in the page's bar beside the square, after what is there.
  const bar = document.getElementById('controls');
  const help = button('help-button', 'help', 'Controls');
  onPress(help, function () { sheet.hidden = false; });
  bar.appendChild(help);
  if (fullscreenAllowed) {
    const full = button('fullscreen-button', 'fullscreen', 'Fullscreen (F11)');
    onPress(full, function () {
      toggleFullscreen();
      canvas.focus();
    });
    bar.appendChild(full);
  }

  // What does not fit beside the square stays hidden rather than cover it.
  function coversTheSquare(element) {
    const square = canvas.getBoundingClientRect();
    const box = element.getBoundingClientRect();
    return box.right > square.left && box.left < square.right && box.bottom > square.top && box.top < square.bottom;
  }
  const pads = document.getElementById('pads');
  const pageButtons = Array.from(bar.querySelectorAll('.pixel-button'));
  function fitBesideTheSquare() {
    for (const element of pageButtons) element.hidden = false;
    for (const element of pageButtons) element.hidden = coversTheSquare(element);
    if (!pads) return;
    pads.hidden = false;
    pads.hidden = Array.from(pads.children).some(coversTheSquare);
  }
  window.addEventListener('resize', fitBesideTheSquare);
  fitBesideTheSquare();
  bar.classList.add('filled');

  // Nothing on the page scrolls, zooms or selects, whatever the fingers do (iOS ignores the
  // viewport's own word on zooming).
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
})();
