// The page's own controls around the game's square: on touch screens the throttle, rudder and
// Back pads (each holds its key while a finger is on it); everywhere a "?" button (and key) with a
// sheet of the controls and a fullscreen button; and the layout that keeps them in the letterbox,
// off each other. Only where the letterbox is too narrow do the touch controls lie over the
// square's edge, translucent (the pads at 40 CSS px at the least), so that a finger can always
// steer and go back.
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
    sound: ['...#...', '..##.#.', '####..#', '####..#', '####..#', '..##.#.', '...#...'],
    muted: ['...#....', '..##....', '####.#.#', '####..#.', '####.#.#', '..##....', '...#....'],
    close: ['#.....#', '.#...#.', '..#.#..', '...#...', '..#.#..', '.#...#.', '#.....#'],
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
      ['?', 'this sheet'],
      ['Tab', 'to the buttons beside the game and back'],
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
    svg.classList.add('glyph-' + name);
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

  // A page button acts on a click, or at once on a finger's lift (with no click after it); the
  // action is told whether a pointer pressed it (or the keyboard, by Enter or Space).
  function onPress(element, action) {
    element.addEventListener('click', function (event) { action(event.detail > 0); });
    element.addEventListener('touchend', function (event) {
      event.preventDefault();
      action(true);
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

  // The mute button keeps its name; its glyph shows the state aria-pressed reports.
  const mute = document.getElementById('mute');
  mute.appendChild(glyph('sound'));
  mute.appendChild(glyph('muted'));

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
    // The pads are for fingers: the keyboard has the keys themselves, and Tab passes them by.
    element.tabIndex = -1;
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

  // ---- the "?" sheet: a modal dialog ---------------------------------------------------------------
  const sheet = document.createElement('dialog');
  sheet.id = 'help-sheet';
  sheet.setAttribute('aria-modal', 'true');
  sheet.setAttribute('aria-labelledby', 'help-title');
  const panel = document.createElement('div');
  panel.className = 'help-panel';
  panel.tabIndex = 0;
  const top = document.createElement('div');
  top.className = 'help-top';
  const title = document.createElement('h2');
  title.id = 'help-title';
  title.textContent = 'Controls';
  const close = button('help-close', 'close', 'Close');
  top.appendChild(title);
  top.appendChild(close);
  panel.appendChild(top);
  SHEET.forEach(function (section) {
    const heading = document.createElement('h3');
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

  // Where the focus was when the sheet opened, and goes back to.
  let focusBefore = null;
  function sheetOpen() { return sheet.hasAttribute('open'); }
  // A sheet opened by a pointer gives the keys back to the game when it closes.
  function openSheet(byPointer) {
    if (sheetOpen()) return;
    focusBefore = byPointer ? canvas : document.activeElement;
    sheet.showModal();
    panel.scrollTop = 0;
    close.focus();
  }
  function closeSheet() {
    if (!sheetOpen()) return;
    sheet.close();
  }
  sheet.addEventListener('close', function () {
    const back = focusBefore && document.contains(focusBefore) && focusBefore !== document.body ? focusBefore : canvas;
    focusBefore = null;
    back.focus();
  });
  // A click or a tap anywhere on the sheet closes it, but for a finger that moved: that one
  // scrolled the sheet, where it is taller than the screen.
  let fingerMoved = false;
  sheet.addEventListener('click', closeSheet);
  sheet.addEventListener('touchstart', function () { fingerMoved = false; }, { passive: true });
  sheet.addEventListener('touchmove', function () { fingerMoved = true; }, { passive: true });
  sheet.addEventListener('touchend', function (event) {
    event.preventDefault(); // no click follows, on the sheet or on what lies under it once closed
    if (!fingerMoved) closeSheet();
  });

  // Ahead of the game's own listeners. While the sheet is open no key press reaches the game (the
  // Escape that closes it does not go back a screen), and Tab stays inside it. While one of the
  // page's buttons has the focus, its key presses are the button's (Enter presses it, Tab moves
  // on), not the game's. The "?" key opens the sheet from anywhere. Releases always reach the game,
  // so that a key held as the focus moved does not stay held there.
  function onPageButton(event) {
    return event.target instanceof Element && event.target.closest('button') !== null;
  }
  window.addEventListener('keydown', function (event) {
    if (sheetOpen()) {
      event.stopImmediatePropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        closeSheet();
      } else if (event.key === 'Tab') {
        // Between the close button and the text (which the arrow keys then scroll), never out.
        event.preventDefault();
        (document.activeElement === close ? panel : close).focus();
      }
      return;
    }
    if (event.key === '?') {
      event.stopImmediatePropagation();
      event.preventDefault();
      if (!event.repeat) openSheet(false);
      return;
    }
    if (onPageButton(event)) event.stopImmediatePropagation();
  }, true);

  // The "?" and fullscreen buttons go in the page's bar beside the square, after the buttons there
  // and before its status texts.
  const bar = document.getElementById('controls');
  const status = document.getElementById('status');
  const help = button('help-button', 'help', 'Controls (?)');
  help.setAttribute('aria-haspopup', 'dialog');
  onPress(help, openSheet);
  bar.insertBefore(help, status);
  if (fullscreenAllowed) {
    const full = button('fullscreen-button', 'fullscreen', 'Fullscreen (F11)');
    onPress(full, function () {
      toggleFullscreen();
      canvas.focus();
    });
    bar.insertBefore(full, status);
  }

  // ---- the layout ------------------------------------------------------------------------------------
  // Sizes in CSS px: the page's buttons (a thumb's on a touch screen, never under 44), the pads
  // (40 to 88, as large as the letterbox allows), their gaps and the margin to the page's edge.
  const PAGE_BUTTON = touchScreen ? 48 : 44;
  const PAGE_BUTTON_SMALLEST = 44;
  const PAD_SMALLEST = 40;
  const PAD_LARGEST = 88;
  const GAP = 8;
  const MARGIN = 4;
  // The world box's narrowest, where the letterbox is narrower: its longest words still fit.
  const WORLD_NARROWEST = 96;
  const padsBox = document.getElementById('pads');
  // The world's seed and the recording sign: in the top-left corner of a wide page, above the
  // throttle; in the top-right corner of a tall one, beside the bar.
  const worldBar = document.getElementById('world-bar');
  const groups = padsBox ? {
    throttle: document.getElementById('pads-throttle'),
    back: document.getElementById('pads-back'),
    rudder: document.getElementById('pads-rudder'),
  } : null;

  function clamp(value, low, high) { return Math.max(low, Math.min(high, value)); }
  function put(element, x, y, direction) {
    element.style.left = Math.round(x) + 'px';
    element.style.top = Math.round(y) + 'px';
    if (direction) element.style.flexDirection = direction;
  }
  function span(count, size) { return count * size + (count - 1) * GAP; }
  function overlaps(a, b) {
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
  }

  // A wide page: the bar down the right-hand letterbox from the top, the rudder and Back below it;
  // the throttle in the left-hand letterbox. Where the letterbox is narrow, against the page's edge.
  function layOutWide(width, height, strip) {
    const buttonSize = clamp(strip - 2 * MARGIN, PAGE_BUTTON_SMALLEST, PAGE_BUTTON);
    root.style.setProperty('--page-button', buttonSize + 'px');
    bar.style.flexDirection = 'column';
    const barBox = bar.getBoundingClientRect();
    put(bar, Math.min(width - strip / 2 - barBox.width / 2, width - MARGIN - barBox.width), MARGIN);
    if (worldBar) {
      worldBar.style.maxWidth = Math.max(strip - 2 * MARGIN, WORLD_NARROWEST) + 'px';
      put(worldBar, MARGIN, MARGIN);
    }
    if (!groups) return;
    const below = MARGIN + barBox.height + GAP;
    // The throttle stays below the world's seed where that is shown.
    const worldBox = worldBar ? worldBar.getBoundingClientRect() : null;
    const belowWorld = worldBox && worldBox.height > 0 ? worldBox.bottom + GAP : MARGIN;
    // The rudder's pads side by side over Back; where the letterbox is too narrow for two across,
    // A over D over Back.
    const across = (strip - 2 * MARGIN - GAP) / 2 >= PAD_SMALLEST;
    const pad = Math.floor(clamp(Math.min(across ? (strip - 2 * MARGIN - GAP) / 2 : strip - 2 * MARGIN,
                                          (height - below - MARGIN - (across ? GAP : 2 * GAP)) / (across ? 2 : 3),
                                          (height - belowWorld - MARGIN - GAP) / 2, PAD_LARGEST), PAD_SMALLEST, PAD_LARGEST));
    root.style.setProperty('--pad', pad + 'px');
    const pair = span(2, pad);
    const rudder = across ? [pair, pad] : [pad, pair];
    const block = rudder[1] + GAP + pad;
    const throttleY = Math.min(Math.max((height - pair) / 2, belowWorld), height - MARGIN - pair);
    put(groups.throttle, Math.max(MARGIN, strip / 2 - pad / 2), throttleY, 'column');
    const rudderX = Math.min(width - strip / 2 - rudder[0] / 2, width - MARGIN - rudder[0]);
    const blockY = Math.min(Math.max(below, below + (height - MARGIN - below - block) / 2), height - MARGIN - block);
    put(groups.rudder, rudderX, blockY, across ? 'row' : 'column');
    put(groups.back, rudderX + rudder[0] / 2 - pad / 2, blockY + rudder[1] + GAP);
  }

  // A tall page: the bar along the letterbox above the square (below it without pads), the pads
  // in the one below: the throttle (W above S where there is room), Back and the rudder.
  function layOutTall(width, height, strip) {
    const buttonSize = clamp(strip - 2 * MARGIN, PAGE_BUTTON_SMALLEST, PAGE_BUTTON);
    root.style.setProperty('--page-button', buttonSize + 'px');
    bar.style.flexDirection = 'row';
    const barBox = bar.getBoundingClientRect();
    const barY = groups ? Math.max(0, strip / 2 - barBox.height / 2) : height - Math.max(0, strip / 2 + barBox.height / 2);
    put(bar, MARGIN, Math.min(barY, height - barBox.height));
    if (worldBar) {
      // Right of the bar when the bar is above the square.
      const from = groups ? MARGIN + barBox.width + GAP : MARGIN;
      worldBar.style.maxWidth = Math.max(0, width - MARGIN - from) + 'px';
      put(worldBar, 0, 0); // measured at its widest
      const worldBox = worldBar.getBoundingClientRect();
      put(worldBar, width - MARGIN - worldBox.width, Math.max(MARGIN, strip / 2 - worldBox.height / 2));
    }
    if (!groups) return;
    const across = width - 2 * MARGIN - 4 * GAP;
    const stacked = Math.min((strip - 2 * MARGIN - GAP) / 2, (across - GAP) / 4, PAD_LARGEST);
    const inRow = Math.min(strip - 2 * MARGIN, (across - 2 * GAP) / 5, PAD_LARGEST);
    const column = stacked >= 48 || stacked >= inRow;
    const pad = clamp(column ? stacked : inRow, PAD_SMALLEST, PAD_LARGEST);
    root.style.setProperty('--pad', Math.floor(pad) + 'px');
    const throttle = column ? [pad, span(2, pad)] : [span(2, pad), pad];
    const sizes = [throttle, [pad, pad], [span(2, pad), pad]];
    const free = width - 2 * MARGIN - sizes.reduce((sum, size) => sum + size[0], 0);
    let x = MARGIN + free / 4;
    [groups.throttle, groups.back, groups.rudder].forEach(function (group, i) {
      const centreY = height - strip / 2;
      const y = Math.min(centreY - sizes[i][1] / 2, height - MARGIN - sizes[i][1]);
      put(group, x, y, i === 0 ? (column ? 'column' : 'row') : 'row');
      x += sizes[i][0] + free / 4;
    });
  }

  // Without touch, a button that does not fit beside the square stays hidden (its key does the
  // same), and so does the world box; on a touch screen they lie over the square's edge,
  // translucent. A button added to the bar later, or a status text that changes, or the world box
  // shown or changed, lays the page out again.
  function fitBesideTheSquare() {
    const width = root.clientWidth;
    const height = root.clientHeight;
    const square = canvas.getBoundingClientRect();
    const pageButtons = Array.from(bar.children).filter((element) => element !== status);
    for (const element of pageButtons) element.hidden = false;
    if (width >= height) {
      layOutWide(width, height, square.left);
    } else {
      layOutTall(width, height, square.top);
    }
    const everything = pageButtons.concat(groups ? Array.from(padsBox.querySelectorAll('.pad')) : []);
    for (const element of everything) {
      const over = overlaps(element.getBoundingClientRect(), square);
      element.classList.toggle('over-square', over && touchScreen);
      if (!touchScreen && pageButtons.includes(element)) element.hidden = over;
    }
    if (worldBar) {
      // (Its own hidden is watched: visibility keeps it laid out.)
      const over = overlaps(worldBar.getBoundingClientRect(), square);
      worldBar.classList.toggle('over-square', over && touchScreen);
      worldBar.style.visibility = over && !touchScreen ? 'hidden' : '';
    }
  }
  window.addEventListener('resize', fitBesideTheSquare);
  // (The layout sets the bar's buttons' hidden itself, so only the world bar's is watched.)
  const changes = { childList: true, subtree: true, characterData: true };
  new MutationObserver(fitBesideTheSquare).observe(bar, changes);
  if (worldBar) {
    new MutationObserver(fitBesideTheSquare).observe(worldBar, { ...changes, attributeFilter: ['hidden'] });
  }
  fitBesideTheSquare();
  bar.classList.add('filled');

  // Nothing on the page scrolls, zooms or selects, whatever the fingers do (iOS ignores the
  // viewport's own word on zooming); only the sheet scrolls inside itself.
  document.addEventListener('touchmove', function (event) {
    if (!sheet.contains(event.target)) event.preventDefault();
  }, { passive: false });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
})();
