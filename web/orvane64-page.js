// Starts the game on the page: checks for WebGL 2, downloads the game's three files under one
// progress bar, keeps the browser's own mouse and wheel behaviour off the canvas, shows the picture
// crisp in every engine, survives a lost GPU, and says in plain words when the game ends or cannot
// go on.
(function () {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const canvas = byId('canvas');
  const picture = byId('picture');
  const loading = byId('loading');
  const label = byId('loading-label');
  const bar = byId('loading-bar');
  const fill = byId('loading-fill');
  const message = byId('message');
  const messageText = byId('message-text');
  const restart = byId('restart');
  const TRY_AGAIN = ' Reload the page to try again; if that does not help, try another browser.';

  function showMessage(text, button) {
    loading.hidden = true;
    canvas.hidden = true;
    picture.hidden = true;
    messageText.textContent = text;
    restart.textContent = button;
    restart.hidden = false;
    message.hidden = false;
  }
  let restartAddress = null;
  restart.addEventListener('click', () => (restartAddress === null ? location.reload() : location.assign(restartAddress)));

  // Once the game has ended or failed, what follows from it is no news to the player.
  let finished = false;
  function finish(text, button) {
    if (finished) return;
    finished = true;
    showMessage(text, button);
  }
  function fail(text) { finish(text + TRY_AGAIN, 'Reload the page'); }

  // The page made the game's context as it was parsed; the game takes that one rather than
  // starting a second.
  const gl = canvas.getContext('webgl2');
  if (!gl) {
    finish('ORVANE64 needs WebGL 2, which this browser does not offer. Try another browser, or ' +
           'switch on hardware acceleration in this one\'s settings.', 'Reload the page');
    return;
  }

  // Chromium and Firefox scale the game's 64x64 canvas up without smoothing (image-rendering:
  // pixelated), at no cost. WebKit (Safari, and every browser on an iPhone or iPad) smooths a WebGL
  // canvas whatever the style says, and scales a 2D canvas crisply: there each frame the game
  // draws is copied into the 2D picture under the game's canvas, which is left transparent.
  // Frames the game does not draw into the canvas (none presented) leave the copy as it is.
  const scaledCrisply = /(Chrome|Chromium|Firefox)\//.test(navigator.userAgent);
  let copyFrame;
  if (!scaledCrisply) {
    const copy = picture.getContext('2d', { alpha: false });
    let drawn = false;
    let windowBound = true;
    const bindFramebuffer = gl.bindFramebuffer;
    gl.bindFramebuffer = function (target, framebuffer) {
      if (target !== gl.READ_FRAMEBUFFER) windowBound = framebuffer === null;
      return bindFramebuffer.call(gl, target, framebuffer);
    };
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const draw = gl[name];
      gl[name] = function (...args) {
        drawn = drawn || windowBound;
        return draw.apply(gl, args);
      };
    }
    copyFrame = function () {
      if (!drawn) return;
      drawn = false;
      copy.imageSmoothingEnabled = false;
      copy.drawImage(canvas, 0, 0, picture.width, picture.height);
    };
    picture.hidden = false;
    document.documentElement.classList.add('present-copy');
  }

  // The middle button drags the camera, not the page's autoscroll; the right button sets the
  // map target, not the context menu. A click gives the keys to the game.
  canvas.addEventListener('mousedown', function (event) {
    canvas.focus();
    if (event.button !== 0) event.preventDefault();
  });
  // The game hears the mouse over the canvas only, and the canvas is only the square: a drag that
  // leaves it stays the canvas's until the button is let go, and the mouse moving beside the
  // square still reaches the game (a hovered button lets go), as in the desktop's window.
  canvas.addEventListener('pointerdown', function (event) { canvas.setPointerCapture(event.pointerId); });
  document.addEventListener('mousemove', function (event) {
    if (event.target === canvas) return;
    canvas.dispatchEvent(new MouseEvent('mousemove', {
      clientX: event.clientX, clientY: event.clientY, screenX: event.screenX, screenY: event.screenY,
      buttons: event.buttons,
    }));
  }, true);
  canvas.addEventListener('auxclick', function (event) { event.preventDefault(); });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // A lost context takes every texture with it, and a world cannot outlive its textures: no frame
  // runs meanwhile, and the game starts again from the title once the browser gives the context
  // back (or the player asks).
  let contextLost = false;
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault(); // asks the browser for the context back
    contextLost = true;
    finish('The graphics were reset by the browser, and the game with them. It restarts from the ' +
           'title screen as soon as the graphics are back.', 'Restart the game');
  });
  canvas.addEventListener('webglcontextrestored', function () { location.reload(); });

  // One bar over every byte of the three files, each weighed by what travels over the network (the
  // compressed size when the server compresses) and counted as it arrives. The sizes the files
  // have once unpacked come from the build.
  const sizes = JSON.parse(byId('build-files').textContent);
  const received = {};
  const weight = {};
  for (const name in sizes) {
    received[name] = 0;
    weight[name] = sizes[name];
  }
  let shownPercent = -1;
  function showProgress() {
    let total = 0;
    let done = 0;
    for (const name in sizes) {
      total += weight[name];
      done += weight[name] * Math.min(1, received[name] / sizes[name]);
    }
    const percent = Math.floor(100 * done / total);
    if (percent === shownPercent) return;
    shownPercent = percent;
    bar.setAttribute('aria-valuenow', String(percent));
    fill.style.width = percent + '%';
    // The label's own text node changes, never a new one: the text first painted stays the page's
    // largest paint, which the browser would drop with a replaced node.
    label.firstChild.nodeValue = percent === 100 ? 'Starting' : 'Downloading ' + percent + ' %';
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ' is missing on the server (' + response.status + ').');
      const length = Number(response.headers.get('Content-Length'));
      if (length > 0) weight[name] = length;
      const counter = new TransformStream({
        transform(chunk, controller) {
          received[name] += chunk.byteLength;
          showProgress();
          controller.enqueue(chunk);
        },
      });
      return new Response(response.body.pipeThrough(counter), { headers: response.headers });
    });
  }

  // The browser's own words (a compiler's complaint about a damaged file, say) mean nothing to a
  // player: each failure is one plain sentence.
  function downloadFailed(error) {
    let what = error.message;
    if (error instanceof TypeError) what = 'the connection failed.';
    if (error instanceof WebAssembly.CompileError) what = 'orvane64.wasm arrived damaged.';
    fail('The game could not be downloaded: ' + what);
  }

  showProgress();
  // The bar is on screen before anything large arrives: the downloads start once the page's first
  // paint with text has been shown (at once where the browser does not report paints, or in a tab
  // that is hidden and so does not paint).
  const painted = new Promise(function (resolve) {
    const paints = typeof PerformanceObserver !== 'undefined' && PerformanceObserver.supportedEntryTypes;
    if (document.visibilityState === 'hidden' || !paints || !paints.includes('paint')) {
      resolve();
      return;
    }
    new PerformanceObserver(function (list, observer) {
      if (!list.getEntries().some((entry) => entry.name === 'first-contentful-paint')) return;
      observer.disconnect();
      resolve();
    }).observe({ type: 'paint', buffered: true });
  });
  // The code compiles while it streams in.
  const compiled = painted.then(() => download('orvane64.wasm')).then((response) => WebAssembly.compileStreaming(response));
  const art = painted.then(() => download('orvane64.data')).then((response) => response.arrayBuffer());
  const runtime = painted.then(() => download('orvane64.js')).then((response) => response.text());
  compiled.catch(downloadFailed);

  // After each of the game's frames (the copy, where there is one). The loop's first turns start
  // the game; the one after the game says so has drawn its first frame.
  function afterFrame() {
    if (copyFrame) copyFrame();
    if (!Module.gameStarted) return;
    Module.postMainLoop = copyFrame;
    loading.hidden = true;
    canvas.focus();
    // The copy for playing offline is made once the game runs, not competing with its download.
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('orvane64-sw.js');
  }

  // The address's seed and size reach the game as its command line would (?seed=12345&size=large
  // is --seed 12345 --size large); the game refuses a bad value, and the page says why.
  const query = new URLSearchParams(location.search);
  const launchArguments = [];
  for (const name of ['seed', 'size']) {
    for (const value of query.getAll(name)) launchArguments.push('--' + name, value);
  }
  let refusal = '';

  Promise.all([art, runtime]).then(function ([packageData, text]) {
    let artData = packageData;
    window.Module = {
      canvas: canvas,
      arguments: launchArguments,
      // The game says which world it made ("world seed 12345 size large"); the page shows it.
      print: function (line) {
        const world = /^world seed (\d+) size (\w+)$/.exec(line);
        if (world) window.dispatchEvent(new CustomEvent('orvane-world', { detail: { seed: world[1], size: world[2] } }));
        console.log(line);
      },
      printErr: function (line) {
        if (line.startsWith('orvane64: ')) refusal = line.slice('orvane64: '.length);
        console.warn(line);
      },
      getPreloadedPackage: function () {
        const data = artData;
        artData = null;
        return data;
      },
      instantiateWasm: function (imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch(() => {});
        return {};
      },
      preMainLoop: function () { return !contextLost; },
      postMainLoop: afterFrame,
      // The program ends with a non-zero status only when the game cannot run.
      // (2: the address's seed or size was refused, before anything started.)
      onExit: function (status) {
        if (status === 2) {
          restartAddress = location.pathname;
          finish('This address does not name a world: ' + refusal + '.', 'Play a new world');
        } else if (status !== 0) {
          fail('ORVANE64 could not start its graphics in this browser.');
        }
      },
      onAbort: function () { fail('ORVANE64 stopped because of an error inside the game.'); },
      onGameEnded: function () {
        finish('ORVANE64 has ended. Reload the page to play again.', 'Play again');
      },
      // Offers a file the game wrote (a screenshot) as a download.
      saveFile: function (name, bytes, type) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      },
    };
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }, downloadFailed);

  window.addEventListener('error', function () {
    fail('ORVANE64 stopped because of an error in the page.');
  });
})();
