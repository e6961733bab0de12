"""Headless Chromium with a page of the browser build: the local server, the browser, the pointer
and keys as a player uses them, and screenshots read back as the canvas's pixels; Firefox ESR and
WebKitGTK with the same calls, for what they support. Shared by the browser tests, the web bench
and the screenshot script."""
import base64
import contextlib
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CANVAS = 64
BACKGROUND = (7, 7, 7)
# axe-core, which test.sh installs from npm into the web build's folder.
AXE = os.path.join(SOURCE_DIR, 'build-web', 'npm', 'node_modules', 'axe-core', 'axe.min.js')
# How long the page may take to get somewhere (software WebGL on a loaded machine).
PATIENCE = 60.0

LEFT, MIDDLE, RIGHT = 0, 1, 2
ESCAPE = '\ue00c'

# Runs before the page's own scripts: the game's frames (one per animation frame) can be held
# between two frames and let go one at a time, so that input lands inside a single frame. Counts
# the frames run and the mouse button events the page received.
FRAME_GATE = '''
(() => {
  const gate = window.orvaneFrameGate = { framesLeft: Infinity, frames: 0, buttonEvents: 0 };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function run(time) {
      if (gate.framesLeft <= 0) {
        raf(run);
        return;
      }
      gate.framesLeft--;
      gate.frames++;
      callback(time);
    });
  };
  for (const kind of ['mousedown', 'mouseup']) {
    window.addEventListener(kind, () => { gate.buttonEvents++; }, true);
  }
})();
'''


def chromium_options(user_data_dir, network_log=False):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--disable-quic', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--disable-extensions',
                     '--window-size=1024,768', '--user-data-dir=' + user_data_dir]:
        options.add_argument(argument)
    # Chromium's sandbox refuses to start as root.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL', **({'performance': 'ALL'} if network_log else {})})
    return options


class Screen:
    """A screenshot as RGB rows, and the canvas square inside it."""

    def __init__(self, png, css_width, css_height):
        self.width, self.height, self.rgb = self._decode(png)
        self.ratio = self.width / css_width
        side = min(self.width, self.height)
        self.square = ((self.width - side) / 2, (self.height - side) / 2, side)

    @staticmethod
    def _decode(png):
        size = subprocess.run(['identify', '-format', '%w %h', 'png:-'], input=png, capture_output=True,
                              check=True).stdout.split()
        rgb = subprocess.run(['convert', 'png:-', '-depth', '8', 'rgb:-'], input=png, capture_output=True,
                             check=True).stdout
        return int(size[0]), int(size[1]), rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def canvas(self, inset=None):
        """64x64 RGB read back from the square: at each canvas pixel's centre, or `inset` screen
        pixels inside its top-left corner (where any smoothing would show)."""
        x0, y0, side = self.square
        scale = side / CANVAS
        out = bytearray()
        for j in range(CANVAS):
            for i in range(CANVAS):
                if inset is None:
                    x, y = int(x0 + (i + 0.5) * scale), int(y0 + (j + 0.5) * scale)
                else:
                    x, y = int(x0 + i * scale) + 1 + inset, int(y0 + j * scale) + 1 + inset
                out += bytes(self.pixel(x, y))
        return bytes(out)

    def outside_square_is_background(self):
        x0, y0, side = self.square
        points = [(0, 0), (self.width - 1, self.height - 1)]
        if x0 >= 1:
            points += [(int(x0) - 1, self.height // 2), (int(x0 + side) + 1, self.height // 2)]
        if y0 >= 1:
            points += [(self.width // 2, int(y0) - 1), (self.width // 2, int(y0 + side) + 1)]
        return all(self.pixel(x, y) == BACKGROUND for x, y in points)


class Browser:
    """One headless Chromium with a page of the site."""

    def __init__(self, url, network_log=False):
        """With `network_log`, network_events() gives what the DevTools protocol saw on the network."""
        self.url = url
        self.profile = tempfile.mkdtemp(prefix='orvane-chromium-')
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'),
                                       options=chromium_options(self.profile, network_log))
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_GATE})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, width=1024, height=768, ratio=1, touch=False):
        """A page of the site; `touch`: a phone's touch screen, with no mouse."""
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                    {'enabled': touch, 'maxTouchPoints': 5 if touch else 1})
        self.viewport(width, height, ratio, mobile=touch)
        self.driver.get(self.url)
        self.console()  # start each page with an empty log

    @contextlib.contextmanager
    def script_on_new_pages(self, source):
        """Runs `source` before the scripts of every page opened inside the block."""
        script = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': source})
        try:
            yield
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                        {'identifier': script['identifier']})

    def viewport(self, width, height, ratio=1, mobile=False):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})

    def js(self, script):
        return self.driver.execute_script(script)

    def console(self):
        return self.driver.get_log('browser')

    def console_problems(self):
        """What the page logged since the last look that a player's console would show as amiss:
        errors, warnings, and the game's or Emscripten's own complaints."""
        return [entry['message'] for entry in self.console()
                if entry['level'] in ('SEVERE', 'WARNING')
                or any(word in entry['message'] for word in ('WARNING:', 'ERROR:', 'not implemented'))]

    def network_events(self):
        return [json.loads(entry['message'])['message'] for entry in self.driver.get_log('performance')]

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def screen(self):
        css = self.js('return [window.innerWidth, window.innerHeight]')
        return Screen(self.screenshot_png(), css[0], css[1])

    def wait_for(self, what, condition):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError('the page never got to: ' + what)

    def wait_for_screen(self, what, matches):
        """Waits until a screenshot matches; on failure the last one is kept beside the test's
        working directory to look at."""
        last = []

        def check():
            png = self.screenshot_png()
            css = self.js('return [window.innerWidth, window.innerHeight]')
            last[:] = [png]
            screen = Screen(png, css[0], css[1])
            return screen if matches(screen) else None
        try:
            return self.wait_for(what, check)
        except AssertionError:
            if last:
                path = os.path.abspath('browser-test-last-screen.png')
                with open(path, 'wb') as f:
                    f.write(last[0])
                raise AssertionError('the page never got to: %s (last screenshot: %s)' % (what, path))
            raise

    def canvas_point(self, x, y):
        """Where on the page (CSS pixels) canvas pixel (x, y)'s centre is."""
        width, height = self.js('return [window.innerWidth, window.innerHeight]')
        side = min(width, height)
        scale = side / CANVAS
        return (width - side) / 2 + (x + 0.5) * scale, (height - side) / 2 + (y + 0.5) * scale

    def _pointer(self):
        return ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_MOUSE, 'mouse'))

    def move(self, x, y):
        actions = self._pointer()
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pause(0.1)
        actions.perform()

    def click(self, x, y, button=LEFT):
        """Rests on canvas pixel (x, y), presses and releases there; each step lasts a few frames."""
        px, py = self.canvas_point(x, y)
        actions = self._pointer()
        actions.pointer_action.move_to_location(int(px), int(py))
        actions.pointer_action.pause(0.15)
        actions.pointer_action.pointer_down(button)
        actions.pointer_action.pause(0.15)
        actions.pointer_action.pointer_up(button)
        actions.pointer_action.pause(0.15)
        actions.perform()

    def gate(self, field):
        return self.js('return window.orvaneFrameGate.%s' % field)

    def hold_frames(self):
        """No game frame runs until run_frames or free_frames."""
        self.js('window.orvaneFrameGate.framesLeft = 0')

    def run_frames(self, count):
        """Lets `count` held frames run and waits for them."""
        done = self.gate('frames') + count
        self.js('window.orvaneFrameGate.framesLeft = %d' % count)
        self.wait_for('%d more frames' % count, lambda: self.gate('frames') >= done)

    def free_frames(self):
        self.js('window.orvaneFrameGate.framesLeft = Infinity')

    def mouse_event(self, kind, x, y, button=LEFT, modifiers=0):
        """'mousePressed', 'mouseMoved' or 'mouseReleased' at canvas pixel (x, y), straight into
        Chromium's input; `modifiers` as the DevTools protocol counts them (Alt 1, Ctrl 2)."""
        px, py = self.canvas_point(x, y)
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': kind, 'x': px, 'y': py, 'button': ['left', 'middle', 'right'][button], 'clickCount': 1,
            'modifiers': modifiers, 'buttons': 0 if kind == 'mouseReleased' else (1, 4, 2)[button]})

    def press_and_release(self, x, y, button=LEFT):
        """Presses and releases at canvas pixel (x, y) between two frames (call hold_frames first):
        the quickest click there can be."""
        frames = self.gate('frames')
        events = self.gate('buttonEvents')
        self.mouse_event('mousePressed', x, y, button)
        self.mouse_event('mouseReleased', x, y, button)
        self.wait_for('the press and the release on the page', lambda: self.gate('buttonEvents') == events + 2)
        assert self.gate('frames') == frames, 'a frame ran between the press and the release'

    def touch(self, kind, points):
        """'touchStart', 'touchMove' or 'touchEnd' with the fingers still down, each (id, x, y) in
        CSS pixels, straight into Chromium's input as a touch screen sends them."""
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'id': i, 'x': x, 'y': y} for i, x, y in points]})

    def tap(self, x, y, seconds=0.15):
        """A finger down and up again on CSS point (x, y)."""
        self.touch('touchStart', [(0, x, y)])
        time.sleep(seconds)
        self.touch('touchEnd', [])
        time.sleep(0.15)

    def drag(self, start, end, steps=10):
        """One finger from CSS point `start` to `end`."""
        self.touch('touchStart', [(0, start[0], start[1])])
        for i in range(1, steps + 1):
            time.sleep(0.03)
            self.touch('touchMove', [(0, start[0] + (end[0] - start[0]) * i / steps,
                                      start[1] + (end[1] - start[1]) * i / steps)])
        time.sleep(0.1)
        self.touch('touchEnd', [])
        time.sleep(0.15)

    def key_event(self, kind, code, key, key_code, modifiers=0):
        """'keyDown' or 'keyUp' of the key at `code`'s place that writes `key` on this layout."""
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
            'type': kind, 'code': code, 'key': key, 'windowsVirtualKeyCode': key_code, 'modifiers': modifiers})

    def park(self):
        """The mouse to the page's top-left corner, outside the canvas square when the page is wide."""
        self.move(1, 1)

    def hold_key(self, key, seconds):
        actions = webdriver.ActionChains(self.driver)
        actions.key_down(key).pause(seconds).key_up(key).perform()

    def press_chord(self, modifier, key):
        """Presses `key` while `modifier` is held, each change a few frames apart."""
        actions = webdriver.ActionChains(self.driver)
        actions.key_down(modifier).pause(0.15).key_down(key).pause(0.15).key_up(key).pause(0.15)
        actions.key_up(modifier).perform()

    def message(self):
        return self.js("return document.getElementById('message').hidden ? '' : "
                       "document.getElementById('message-text').textContent")

    def alert(self):
        """The text the page gives as an alert (what a screen reader reads out at once)."""
        return self.js("const a = document.querySelector('[role=alert]'); return a && !a.closest('[hidden]') ? "
                       "a.textContent : ''")

    def axe_violations(self):
        """axe-core's audit of the page as it is now: one line per rule broken, with where."""
        with open(AXE, encoding='utf-8') as f:
            self.js(f.read())
        self.driver.set_script_timeout(PATIENCE)
        return self.driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            axe.run(document).then(
              (result) => done(result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))),
              (error) => done(['axe-core failed: ' + error]));''')

    def canvas_box(self):
        """The canvas's drawing buffer and where it stands on the page: [width, height, left, top,
        CSS width, CSS height]."""
        return self.js("const c = document.getElementById('canvas'); const r = c.getBoundingClientRect(); "
                       "return [c.width, c.height, r.left, r.top, r.width, r.height]")


FIREFOX = '/usr/bin/firefox-esr'
WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver'
PUPPETEER = os.path.join(os.path.dirname(AXE), '..', 'puppeteer-core')
BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'firefox_bridge.mjs')

# Problems the page logs, where the engine's driver cannot read its console: gathered by the page
# once it has loaded (what it logged before then is read from the page's own message instead).
CONSOLE_HOOK = '''
if (!window.orvaneProblems) {
  window.orvaneProblems = [];
  for (const level of ['error', 'warn']) {
    const log = console[level].bind(console);
    console[level] = (...args) => { window.orvaneProblems.push(args.join(' ')); log(...args); };
  }
  window.addEventListener('error', (event) => window.orvaneProblems.push(String(event.message)));
}
'''


class WebKitBrowser(Browser):
    """WebKitGTK's MiniBrowser through WebKitWebDriver; `ratio`, the device pixel ratio (GTK's
    scale, whole numbers only), is the window's for its whole life."""

    def __init__(self, url, ratio=1):  # pylint: disable=super-init-not-called
        self.url = url
        options = WebKitOptions()
        options.binary_location = sorted(glob.glob('/usr/lib/*/webkit2gtk-4.*/MiniBrowser'))[-1]
        options.add_argument('--automation')
        scale = os.environ.get('GDK_SCALE')
        os.environ['GDK_SCALE'] = str(ratio)  # the driver starts the browser with its environment
        try:
            self.driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
        finally:
            if scale is None:
                del os.environ['GDK_SCALE']
            else:
                os.environ['GDK_SCALE'] = scale

    def close(self):
        self.driver.quit()

    def open(self, width=1024, height=768, ratio=1, touch=False):
        self.driver.set_window_size(width, height)
        self.driver.get(self.url)
        self.js(CONSOLE_HOOK)

    def console_problems(self):
        return self.js('const p = window.orvaneProblems || []; window.orvaneProblems = []; return p')


class FirefoxBrowser(Browser):
    """Firefox ESR through firefox_bridge.mjs."""

    def __init__(self, url):  # pylint: disable=super-init-not-called
        self.url = url
        self.profile = tempfile.mkdtemp(prefix='orvane-firefox-')
        self.bridge = subprocess.Popen(['node', BRIDGE, PUPPETEER, FIREFOX], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, env=dict(os.environ, HOME=self.profile))

    def ask(self, **command):
        self.bridge.stdin.write(json.dumps(command) + '\n')
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise AssertionError('Firefox\'s bridge ended')
        reply = json.loads(line)
        if 'error' in reply:
            raise AssertionError('Firefox: ' + reply['error'])
        return reply['value']

    def close(self):
        try:
            self.bridge.stdin.write(json.dumps({'close': True}) + '\n')
            self.bridge.stdin.close()
            self.bridge.wait(timeout=30)
        finally:
            if self.bridge.poll() is None:
                self.bridge.kill()
            self.bridge.stdout.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, width=1024, height=768, ratio=1, touch=False):
        self.ask(open=self.url, width=width, height=height, ratio=ratio)

    def js(self, script):
        return self.ask(js=script)

    def screenshot_png(self):
        return base64.b64decode(self.ask(screenshot=True))

    def console_problems(self):
        return self.ask(console=True)

    def move(self, x, y):
        self.ask(mouse=[['move', x, y], ['pause', 100]])

    def click(self, x, y, button=0):
        px, py = self.canvas_point(x, y)
        self.ask(mouse=[['move', px, py], ['pause', 150], ['down', button], ['pause', 150], ['up', button],
                        ['pause', 150]])

    def hold_key(self, key, seconds):
        key = {ESCAPE: 'Escape'}.get(key, key)
        self.ask(keys=[['down', key], ['pause', int(seconds * 1000)], ['up', key]])


def start_server(site, port=0):
    server = subprocess.Popen([sys.executable, os.path.join(SOURCE_DIR, 'scripts', 'serve_web.py'), site,
                               '--port', str(port)],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def stop_server(server):
    server.terminate()
    server.wait()
    server.stdout.close()
