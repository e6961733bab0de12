#!/usr/bin/python3
"""The browser version in headless Chromium (software WebGL), driven like a player with real mouse
clicks on canvas pixels and real key presses, and checked on the pixels the page shows.

The desktop game's canvas is the reference: --reference-tool writes it for the title (every frame
of the background's sway), setup and settings screens, and the page must show exactly those pixels.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
CANVAS = 64
BACKGROUND = (7, 7, 7)
FRAME_BYTES = CANVAS * CANVAS * 4
# How long the page may take to get somewhere (software WebGL on a loaded machine).
PATIENCE = 60.0

LEFT, MIDDLE, RIGHT = 0, 1, 2


def chromium_options(user_data_dir):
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
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return options


def rgb_of_canvas(rgba):
    """The colours the window shows for a canvas: drawn over the (7, 7, 7) clear colour."""
    out = bytearray(len(rgba) // 4 * 3)
    for channel in range(3):
        out[channel::3] = rgba[channel::4]
    if any(a != 255 for a in rgba[3::4]):
        for i, a in enumerate(rgba[3::4]):
            for channel in range(3):
                c = rgba[4 * i + channel]
                out[3 * i + channel] = (c * a + BACKGROUND[channel] * (255 - a) + 127) // 255
    return bytes(out)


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


def differing_pixels(a, b, region=None):
    x0, y0, x1, y1 = region or (0, 0, CANVAS, CANVAS)
    count = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            i = 3 * (y * CANVAS + x)
            count += a[i:i + 3] != b[i:i + 3]
    return count


class References:
    """The desktop game's canvas for each screen the page is compared with."""

    def __init__(self, tool):
        self.folder = tempfile.mkdtemp(prefix='orvane-reference-')
        subprocess.run([tool, self.folder], check=True)
        title = self._read('title.rgba')
        self.title_frames = {rgb_of_canvas(title[i:i + FRAME_BYTES]) for i in range(0, len(title), FRAME_BYTES)}
        self.setup = rgb_of_canvas(self._read('setup.rgba'))
        self.settings = rgb_of_canvas(self._read('settings.rgba'))
        self.carrier_view = rgb_of_canvas(self._read('carrier-view.rgba'))
        self.map = rgb_of_canvas(self._read('map.rgba'))

    def _read(self, name):
        with open(os.path.join(self.folder, name), 'rb') as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


# The view buttons along the top of the carrier view and the map: what tells the two apart.
VIEW_BUTTONS = (0, 0, 40, 9)


class Browser:
    """One headless Chromium with a page of the site."""

    def __init__(self, url):
        self.url = url
        self.profile = tempfile.mkdtemp(prefix='orvane-chromium-')
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'),
                                       options=chromium_options(self.profile))

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, width=1024, height=768, ratio=1):
        self.viewport(width, height, ratio)
        self.driver.get(self.url)
        self.console()  # start each page with an empty log

    def viewport(self, width, height, ratio=1):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': False})

    def js(self, script):
        return self.driver.execute_script(script)

    def console(self):
        return self.driver.get_log('browser')

    def screen(self):
        css = self.js('return [window.innerWidth, window.innerHeight]')
        return Screen(self.driver.get_screenshot_as_png(), css[0], css[1])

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
            png = self.driver.get_screenshot_as_png()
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

    def park(self):
        """The mouse to the page's top-left corner, outside the canvas square when the page is wide."""
        self.move(1, 1)

    def hold_key(self, key, seconds):
        actions = webdriver.ActionChains(self.driver)
        actions.key_down(key).pause(seconds).key_up(key).perform()

    def message(self):
        return self.js("const m = document.getElementById('message'); return m.hidden ? '' : m.textContent")


def velocity_cursor_row(canvas):
    """The top row of the velocity bar's yellow cursor, in the carrier view's left column."""
    for y in range(14, 50):
        r, g, b = canvas[3 * (y * CANVAS + 4):3 * (y * CANVAS + 4) + 3]
        if r > 180 and g > 120 and b < 110:
            return y
    return None


class BrowserTest(unittest.TestCase):
    def setUp(self):
        self.browser = BROWSER

    def open_title(self, width=1024, height=768, ratio=1):
        self.browser.open(width, height, ratio)
        self.browser.park()
        return self.wait_for_title()

    def wait_for_title(self):
        return self.browser.wait_for_screen('the title screen',
                                            lambda s: s.canvas() in REFERENCES.title_frames)

    def wait_for_exact(self, what, reference):
        return self.browser.wait_for_screen(what, lambda s: s.canvas() == reference)

    def wait_for_view(self, what, reference):
        # Most of the view buttons: the sea behind them moves.
        return self.browser.wait_for_screen(
            what, lambda s: differing_pixels(s.canvas(), reference, VIEW_BUTTONS) < 40)

    def test_page_loads_without_console_errors_and_shows_the_title(self):
        screen = self.open_title()
        self.assertTrue(screen.outside_square_is_background())
        problems = [entry['message'] for entry in self.browser.console()
                    if entry['level'] in ('SEVERE', 'WARNING') or 'WARNING:' in entry['message']
                    or 'ERROR:' in entry['message']]
        self.assertEqual(problems, [])

    def test_screens_show_the_desktop_canvas_pixel_for_pixel(self):
        # Device pixel ratio 2 and a canvas scale of 9: any smoothing would show beside the
        # canvas pixels' edges, so those are compared too.
        screen = self.open_title(576, 576, 2)
        self.assertEqual(self.browser.js("return document.getElementById('canvas').width"), 1152)
        self.assertIn(screen.canvas(inset=0), REFERENCES.title_frames)
        cases = [
            ('settings', (32, 50), REFERENCES.settings, (5, 60)),
            ('setup', (16, 50), REFERENCES.setup, (5, 60)),
        ]
        for name, button, reference, back in cases:
            with self.subTest(screen=name):
                self.browser.click(*button)
                self.browser.viewport(640, 576, 2)  # a strip beside the square to park the mouse on
                self.browser.park()
                screen = self.wait_for_exact(name, reference)
                self.assertEqual(differing_pixels(screen.canvas(inset=0), reference), 0)
                self.browser.viewport(576, 576, 2)
                self.browser.click(*back)
                self.wait_for_title()

    def test_the_road_from_the_title_to_the_map_and_back_and_quit(self):
        self.open_title()
        self.browser.click(16, 50)  # New
        self.browser.park()
        self.wait_for_exact('the setup screen', REFERENCES.setup)
        self.browser.click(60, 60)  # Start: generation, then the carrier view
        self.browser.park()
        self.wait_for_view('the carrier view', REFERENCES.carrier_view)
        before = velocity_cursor_row(self.browser.screen().canvas())
        self.assertIsNotNone(before)
        self.browser.hold_key('w', 1.5)
        after = velocity_cursor_row(self.browser.screen().canvas())
        self.assertIsNotNone(after)
        self.assertLess(after, before, 'holding W moves the velocity cursor towards full ahead')
        self.browser.click(5, 5)  # the map
        self.browser.park()
        self.wait_for_view('the map', REFERENCES.map)
        self.browser.hold_key('\ue00c', 0.15)  # Escape
        self.wait_for_title()
        self.browser.click(48, 50)  # Quit
        message = self.browser.wait_for('the message that the game ended', self.browser.message)
        self.assertIn('ended', message)
        self.assertTrue(self.browser.js("return document.getElementById('canvas').hidden"))

    def test_resized_page_keeps_the_largest_centred_square_and_clicks_hit(self):
        self.open_title()
        cases = [
            ('tall', 420, 700, (16, 50), REFERENCES.setup),
            ('wide', 900, 420, (32, 50), REFERENCES.settings),
        ]
        for name, width, height, button, reference in cases:
            with self.subTest(shape=name):
                self.browser.viewport(width, height)
                self.browser.wait_for('the canvas backing store at the new size', lambda: self.browser.js(
                    "const c = document.getElementById('canvas'); return c.width == %d && c.height == %d"
                    % (width, height)))
                screen = self.wait_for_title()
                self.assertTrue(screen.outside_square_is_background())
                self.browser.click(*button)
                self.browser.move(1, 1)
                self.browser.wait_for_screen(name + ': the screen its button leads to',
                                             lambda s: differing_pixels(s.canvas(), reference) < 64)
                self.browser.click(5, 60)  # back to the title
                self.wait_for_title()

    def test_page_without_webgl2_says_so(self):
        hide = self.browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
            };'''})
        try:
            self.browser.open()
            message = self.browser.wait_for('the message', self.browser.message)
            self.assertIn('WebGL 2', message)
        finally:
            self.browser.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                                {'identifier': hide['identifier']})


def start_server(site):
    server = subprocess.Popen([sys.executable, os.path.join(SOURCE_DIR, 'scripts', 'serve_web.py'), site, '0'],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def main():
    global BROWSER, REFERENCES
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference-tool', required=True)
    args, rest = parser.parse_known_args()
    if not os.path.exists(os.path.join(args.site, 'index.html')):
        sys.exit('no web build in %s: ./test.sh builds it (or ./play.sh --web)' % args.site)
    REFERENCES = References(args.reference_tool)
    server, url = start_server(args.site)
    try:
        BROWSER = Browser(url)
        try:
            result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
        finally:
            BROWSER.close()
    finally:
        server.terminate()
        server.wait()
        REFERENCES.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
