#!/usr/bin/python3
"""The browser version in headless Chromium (software WebGL), driven like a player with real mouse
clicks on canvas pixels and real key presses, and checked on the pixels the page shows.

The desktop game's canvas is the reference: --reference-tool writes it for the title (every frame
of the background's sway), setup and settings screens, and the page must show exactly those pixels.
"""
import argparse
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import re
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser_page import BACKGROUND, CANVAS, ESCAPE, MIDDLE, PATIENCE, Browser, start_server, stop_server

# Set by run_tests for the cases.
BROWSER = REFERENCES = SITE = None

FRAME_BYTES = CANVAS * CANVAS * 4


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


def differing_pixels(a, b, region=None):
    x0, y0, x1, y1 = region or (0, 0, CANVAS, CANVAS)
    count = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            i = 3 * (y * CANVAS + x)
            count += a[i:i + 3] != b[i:i + 3]
    return count


def is_title_canvas(canvas):
    # The page's sinf is not the desktop's: now and then the swaying background lands a pixel off
    # the desktop's, and every edge of its waves and stars shows it (the desktop's own shots and clips
    # are compared exactly in the core tests); a damaged or wrong frame is off nearly everywhere.
    if canvas in REFERENCES.title_frames:
        return True
    return min(differing_pixels(canvas, title) for title in REFERENCES.title_frames) < CANVAS * CANVAS // 16


class References:
    """The desktop game's canvas for each screen the page is compared with."""

    def __init__(self, tool):
        self.folder = tempfile.mkdtemp(prefix='orvane-reference-')
        subprocess.run([tool, self.folder], check=True)
        title = self._read('title.rgba')
        self.title_frames = {rgb_of_canvas(title[i:i + FRAME_BYTES]) for i in range(0, len(title), FRAME_BYTES)}
        self.setup = rgb_of_canvas(self._read('setup.rgba'))
        self.generation = rgb_of_canvas(self._read('generation.rgba'))
        self.settings = rgb_of_canvas(self._read('settings.rgba'))
        self.carrier_view = rgb_of_canvas(self._read('carrier-view.rgba'))
        self.map = rgb_of_canvas(self._read('map.rgba'))

    def _read(self, name):
        with open(os.path.join(self.folder, name), 'rb') as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)


# The word "Generate" on the world generation screen (the count below it moves on every frame).
GENERATION_TITLE = (0, 0, CANVAS, 8)
# The view buttons along the top of the carrier view and the map: what tells the two apart.
VIEW_BUTTONS = (0, 0, 40, 9)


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

    def wait_for_title(self, browser=None):
        return (browser or self.browser).wait_for_screen('the title screen',
                                            lambda s: s.canvas() in REFERENCES.title_frames)

    def wait_for_exact(self, what, reference):
        return self.browser.wait_for_screen(what, lambda s: s.canvas() == reference)

    def wait_for_view(self, what, reference):
        # Most of the view buttons: the sea behind them moves.
        return self.browser.wait_for_screen(
            what, lambda s: differing_pixels(s.canvas(), reference, VIEW_BUTTONS) < 40)

    def see_generation_start(self):
        """Lets held frames run one by one until the world generation's title shows."""
        for _ in range(8):
            self.browser.run_frames(1)
            if differing_pixels(self.browser.screen().canvas(), REFERENCES.generation, GENERATION_TITLE) == 0:
                return
        self.fail('the world generation screen did not follow the click on Start')

    def test_page_loads_without_console_errors_and_shows_the_title(self):
        screen = self.open_title()
        self.assertTrue(screen.outside_square_is_background())
        self.assertEqual(self.browser.console_problems(), [])

    def test_screens_show_the_desktop_canvas_pixel_for_pixel(self):
        # Device pixel ratio 2 and a canvas scale of 9: any smoothing would show beside the
        # canvas pixels' edges, so those are compared too.
        screen = self.open_title(576, 576, 2)
        # The game's own pixels, scaled up by the page's compositor.
        self.assertEqual(self.browser.canvas_box(), [64, 64, 0, 0, 576, 576])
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
        self.assertEqual(self.browser.axe_violations(), [], 'the title screen')
        self.browser.click(16, 50)  # New
        self.browser.park()
        self.wait_for_exact('the setup screen', REFERENCES.setup)
        # Start, pressed and released within one frame: the click still counts.
        self.browser.move(*self.browser.canvas_point(60, 60))
        self.browser.hold_frames()
        try:
            self.browser.press_and_release(60, 60)
            self.see_generation_start()
        finally:
            self.browser.free_frames()
        self.browser.park()
        self.wait_for_view('the carrier view', REFERENCES.carrier_view)
        self.assertEqual(self.browser.axe_violations(), [], 'the carrier view')
        before = velocity_cursor_row(self.browser.screen().canvas())
        self.assertIsNotNone(before)
        self.browser.hold_key('w', 1.5)
        after = velocity_cursor_row(self.browser.screen().canvas())
        self.assertIsNotNone(after)
        self.assertLess(after, before, 'holding W moves the velocity cursor towards full ahead')
        # The mouse cursor hides while the middle button drags the camera, as on the desktop.
        cursor = "return document.getElementById('canvas').style.cursor"
        self.browser.mouse_event('mousePressed', 32, 40, MIDDLE)
        self.browser.wait_for('the cursor hidden while dragging', lambda: self.browser.js(cursor) == 'none')
        self.browser.mouse_event('mouseReleased', 32, 40, MIDDLE)
        self.browser.wait_for('the cursor back after the drag', lambda: self.browser.js(cursor) == '')
        self.browser.click(5, 5)  # the map
        self.browser.park()
        self.wait_for_view('the map', REFERENCES.map)
        self.assertEqual(self.browser.axe_violations(), [], 'the map')
        self.browser.hold_key(ESCAPE, 0.15)
        self.wait_for_title()
        self.assertEqual(self.browser.console_problems(), [])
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
                side = min(width, height)
                square = [64, 64, (width - side) / 2, (height - side) / 2, side, side]
                self.browser.wait_for('the canvas on the new square', lambda: self.browser.canvas_box() == square)
                screen = self.wait_for_title()
                self.assertTrue(screen.outside_square_is_background())
                self.browser.click(*button)
                self.browser.move(1, 1)
                self.browser.wait_for_screen(name + ': the screen its button leads to',
                                             lambda s: differing_pixels(s.canvas(), reference) < 64)
                self.browser.click(5, 60)  # back to the title
                self.wait_for_title()

    def test_display_faster_than_60_hz_keeps_the_games_pace(self):
        # Animation frames every 4 ms, as on a 250 Hz display; a frame that drew anything ran the game.
        with self.browser.script_on_new_pages('''
                const display = window.orvaneFastDisplay = { frames: 0, drawnFrames: 0, draws: 0 };
                const drawArrays = WebGL2RenderingContext.prototype.drawArrays;
                WebGL2RenderingContext.prototype.drawArrays = function (...args) {
                  display.draws++;
                  return drawArrays.apply(this, args);
                };
                window.requestAnimationFrame = function (callback) {
                  return setTimeout(() => {
                    const draws = display.draws;
                    callback(performance.now());
                    display.frames++;
                    if (display.draws > draws) display.drawnFrames++;
                  }, 4);
                };'''):
            self.open_title()
            count = "const d = window.orvaneFastDisplay; return [performance.now(), d.frames, d.drawnFrames]"
            start, frames, drawn = self.browser.js(count)
            time.sleep(2.0)
            end, frames_after, drawn_after = self.browser.js(count)
        seconds = (end - start) / 1000.0
        display_rate = (frames_after - frames) / seconds
        game_rate = (drawn_after - drawn) / seconds
        self.assertGreater(display_rate, 100, 'the page was not asked for frames faster than the game makes them')
        self.assertLess(game_rate, 66)
        self.assertGreater(game_rate, 30)

    def test_a_slow_display_keeps_the_games_speed(self):
        # W is pressed and released by the page itself just before an animation frame runs, held
        # for the frames of 2 s, so that the hold spans whole frames whatever their rate. Every
        # game step clears the window once: the steps run with W down are the carrier's gain in
        # speed. They belong to the time from the frame before the press to the frame before the
        # release, and at 60 steps a second that time gives the steps to within one; a frame that
        # comes more than 4 steps late (a stall of the loaded machine) makes up only 4, and its
        # time is counted so.
        with self.browser.script_on_new_pages('''
                const display = window.orvaneDisplay = { period: 0, hold: null, steps: 0, frames: 0, last: 0 };
                let windowBound = true;
                const bindFramebuffer = WebGL2RenderingContext.prototype.bindFramebuffer;
                WebGL2RenderingContext.prototype.bindFramebuffer = function (target, framebuffer) {
                  windowBound = framebuffer === null;
                  return bindFramebuffer.call(this, target, framebuffer);
                };
                const clear = WebGL2RenderingContext.prototype.clear;
                WebGL2RenderingContext.prototype.clear = function (mask) {
                  if (windowBound) display.steps++;
                  return clear.call(this, mask);
                };
                function key(type) {
                  const event = new KeyboardEvent(type, { key: 'w', code: 'KeyW', bubbles: true });
                  Object.defineProperty(event, 'keyCode', { get: () => 87 });
                  window.dispatchEvent(event);
                }
                function step(hold, now) {
                  if (hold.start === undefined) {
                    key('keydown');
                    Object.assign(hold, { start: now, steps: display.steps, frames: display.frames,
                                          seconds: 0, stalls: 0 });
                  } else if (hold.end === undefined && now - hold.start >= 2000) {
                    key('keyup');
                    Object.assign(hold, { end: now, steps: display.steps - hold.steps, frames: display.frames - hold.frames });
                    return;
                  }
                  if (hold.end === undefined) {
                    const late = now - display.last;
                    hold.seconds += Math.min(late, 4000 / 60) / 1000;
                    if (late > 4000 / 60) hold.stalls++;
                  }
                }
                const raf = window.requestAnimationFrame.bind(window);
                window.requestAnimationFrame = function (callback) {
                  const run = (time) => {
                    const now = performance.now();
                    if (display.hold) step(display.hold, now);
                    display.last = now;
                    display.frames++;
                    callback(time);
                  };
                  return display.period > 0 ? setTimeout(() => run(performance.now()), display.period) : raf(run);
                };'''):
            self.open_title(480, 480)
            self.browser.click(16, 50)  # New
            self.browser.park()
            self.wait_for_exact('the setup screen', REFERENCES.setup)
            self.browser.click(60, 60)  # Start
            self.browser.park()
            self.wait_for_view('the carrier view', REFERENCES.carrier_view)
            holds = {}
            for display, period in (('the small window', 0), ('a 24 Hz display', 1000.0 / 24)):
                self.browser.js('window.orvaneDisplay.period = %f; window.orvaneDisplay.hold = {};' % period)
                holds[display] = self.browser.wait_for(display + ': W held for 2 s', lambda: self.browser.js(
                    'const h = window.orvaneDisplay.hold; return h.end !== undefined && h'))
        for display, hold in holds.items():
            with self.subTest(display=display):
                self.assertLess(abs(hold['steps'] - 60 * hold['seconds']), 1.0 + hold['stalls'],
                                '%d steps in %d frames of %.3f s, %d stalled' % (
                                    hold['steps'], hold['frames'], hold['seconds'], hold['stalls']))
        slow = holds['a 24 Hz display']
        self.assertGreater(slow['steps'], 2 * slow['frames'], 'the slow display\'s frames made up steps')

    def test_sound_starts_on_the_first_click_and_mutes_with_m_and_the_page_button(self):
        # Every audio context the page makes, the first gain of each (OpenAL's listener: the master
        # volume) and the buffers the streams start.
        with self.browser.script_on_new_pages('''
                const audio = window.orvaneAudio = { contexts: [], masters: [], started: 0 };
                const Context = window.AudioContext;
                window.AudioContext = function (...args) {
                  const context = new Context(...args);
                  audio.contexts.push(context);
                  return context;
                };
                window.AudioContext.prototype = Context.prototype;
                const createGain = Context.prototype.createGain;
                Context.prototype.createGain = function () {
                  const gain = createGain.call(this);
                  if (audio.masters.length < audio.contexts.length) audio.masters.push(gain);
                  return gain;
                };
                const start = AudioBufferSourceNode.prototype.start;
                AudioBufferSourceNode.prototype.start = function (...args) {
                  audio.started++;
                  return start.apply(this, args);
                };'''):
            self.open_title()
        audio = 'const a = window.orvaneAudio; '
        self.assertEqual(self.browser.js(audio + 'return a.contexts.length'), 0,
                         'no audio context before the first gesture')
        self.browser.click(32, 30)  # the title's art, no button
        self.browser.wait_for('a running audio context', lambda: self.browser.js(
            audio + "return a.contexts.length == 1 && a.contexts[0].state == 'running'"))
        started = self.browser.js(audio + 'return a.started')
        self.browser.wait_for('the title theme streaming', lambda: self.browser.js(audio + 'return a.started') > started + 3)
        self.assertEqual(self.browser.console_problems(), [])
        master = audio + 'return a.masters[0].gain.value'
        # One name, whatever the state; aria-pressed alone says it (pressed: muted).
        button = ("const b = document.getElementById('mute'); "
                  "return [b.getAttribute('aria-label'), b.getAttribute('aria-pressed')]")
        self.assertEqual(self.browser.js(master), 1.0)
        self.assertEqual(self.browser.js(button), ['Mute', 'false'])
        shown = "return document.getElementById('mute').offsetParent !== null"
        self.assertTrue(self.browser.js(shown), 'the button beside the game in a wide page')

        self.browser.hold_key('m', 0.15)
        self.browser.wait_for('M mutes', lambda: self.browser.js(master) == 0.0)
        self.assertEqual(self.browser.js(button), ['Mute', 'true'])
        self.browser.js("document.getElementById('mute').click()")
        self.browser.wait_for('the page button unmutes', lambda: self.browser.js(master) == 1.0)
        self.assertEqual(self.browser.js(button), ['Mute', 'false'])
        self.browser.js("document.getElementById('mute').click()")
        self.browser.wait_for('the page button mutes', lambda: self.browser.js(master) == 0.0)
        self.browser.hold_key('m', 0.15)
        self.browser.wait_for('M unmutes', lambda: self.browser.js(master) == 1.0)

        # A hidden page is silent and sounds again when shown.
        visibility = '''Object.defineProperty(document, 'hidden', { configurable: true, get: () => %s });
                        document.dispatchEvent(new Event('visibilitychange'));'''
        state = audio + 'return a.contexts[0].state'
        self.browser.js(visibility % 'true')
        self.browser.wait_for('a hidden page suspends the audio', lambda: self.browser.js(state) == 'suspended')
        self.browser.js(visibility % 'false')
        self.browser.wait_for('a shown page resumes it', lambda: self.browser.js(state) == 'running')
        self.assertEqual(self.browser.console_problems(), [])
        # A square page has no letterbox to put the button in: it is not shown over the game.
        self.browser.viewport(600, 600)
        self.browser.wait_for('the button hidden', lambda: not self.browser.js(shown))

    def test_f12_offers_the_canvas_as_a_download(self):
        folder = tempfile.mkdtemp(prefix='orvane-downloads-')
        try:
            self.browser.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                                {'behavior': 'allow', 'downloadPath': folder})
            self.open_title()
            self.browser.hold_key(Keys.F12, 0.1)
            path = os.path.join(folder, 'screenshot000.png')
            self.browser.wait_for('the screenshot downloaded', lambda: os.path.exists(path))
            with open(path, 'rb') as f:
                png = f.read()
            self.assertEqual(subprocess.run(['identify', '-format', '%w %h', 'png:-'], input=png,
                                            capture_output=True, check=True).stdout, b'64 64')
            rgb = subprocess.run(['convert', 'png:-', '-depth', '8', 'rgb:-'], input=png, capture_output=True,
                                 check=True).stdout
            if not is_title_canvas(rgb):
                kept = os.path.abspath('browser-test-screenshot.png')
                shutil.copyfile(path, kept)
                self.fail('the screenshot shows no title frame: ' + kept)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_ctrl_f12_records_a_clip_of_the_canvas_that_the_page_offers_as_a_download(self):
        downloads = tempfile.mkdtemp(prefix='orvane-downloads-')
        try:
            self.browser.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                                {'behavior': 'allow', 'downloadPath': downloads})
            self.open_title()
            self.browser.press_chord(Keys.CONTROL, Keys.F12)
            time.sleep(1.5)
            self.browser.press_chord(Keys.CONTROL, Keys.F12)
            clip = os.path.join(downloads, 'screenrec000.gif')
            self.browser.wait_for('the clip downloaded', lambda: os.listdir(downloads) == ['screenrec000.gif'])
            sizes = subprocess.run(['identify', '-format', '%W %H\n', clip], capture_output=True, text=True,
                                   check=True).stdout.split('\n')[:-1]
            self.assertGreaterEqual(len(sizes), 20, 'a second and a half at 30 frames a second')
            self.assertEqual(set(sizes), {'256 256'})
            # Every canvas pixel is a 4x4 block, and each frame is a canvas of the title.
            rgb = subprocess.run(['convert', clip, '-coalesce', '-depth', '8', 'rgb:-'], capture_output=True,
                                 check=True).stdout
            frame_bytes = 256 * 256 * 3
            for i in range(len(sizes)):
                frame = rgb[i * frame_bytes:(i + 1) * frame_bytes]
                block_rows = [frame[3 * 256 * y:3 * 256 * (y + 1)] for y in range(256)]
                self.assertTrue(all(block_rows[y] == block_rows[y - y % 4] for y in range(256)) and all(
                    row[3 * x:3 * x + 3] == row[3 * (x - x % 4):3 * (x - x % 4) + 3]
                    for row in block_rows[::4] for x in range(256)), 'frame %d is not scaled 4x crisply' % i)
                canvas = b''.join(row[3 * 4 * x:3 * 4 * x + 3] for row in block_rows[::4] for x in range(CANVAS))
                self.assertTrue(is_title_canvas(canvas), 'frame %d is no canvas of the title' % i)
            self.assertEqual(self.browser.console_problems(), [])
        finally:
            shutil.rmtree(downloads, ignore_errors=True)

    def test_page_without_webgl2_says_so(self):
        with self.browser.script_on_new_pages('''
                const getContext = HTMLCanvasElement.prototype.getContext;
                HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                  return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
                };'''):
            self.browser.open()
            message = self.browser.wait_for('the message', self.browser.message)
            self.assertIn('WebGL 2', message)


    def test_failures_are_told_in_plain_words_as_an_alert(self):
        cases = [
            ('the code missing on the server', '''
                const fetchFile = window.fetch;
                window.fetch = (what, ...rest) => String(what).endsWith('orvane64.wasm')
                  ? Promise.resolve(new Response('', { status: 404 })) : fetchFile(what, ...rest);''',
             'orvane64.wasm is missing on the server'),
            ('the connection lost', '''
                const fetchFile = window.fetch;
                window.fetch = (what, ...rest) => String(what).endsWith('orvane64.data')
                  ? Promise.reject(new TypeError('Failed to fetch')) : fetchFile(what, ...rest);''',
             'the connection failed'),
            # A damaged download: the compiler's own message is no player's business.
            ('the code damaged', '''
                const fetchFile = window.fetch;
                window.fetch = (what, ...rest) => String(what).endsWith('orvane64.wasm')
                  ? Promise.resolve(new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 99]),
                                                 { headers: { 'Content-Type': 'application/wasm' } }))
                  : fetchFile(what, ...rest);''',
             'orvane64.wasm arrived damaged. Reload the page'),
            # The game's shaders cannot be linked: the renderer fails inside the game.
            ('the renderer failing', '''
                const parameter = WebGL2RenderingContext.prototype.getProgramParameter;
                WebGL2RenderingContext.prototype.getProgramParameter = function (program, name) {
                  return name === this.LINK_STATUS ? false : parameter.call(this, program, name);
                };''',
             'could not start its graphics'),
        ]
        for name, script, words in cases:
            with self.subTest(failure=name), self.browser.script_on_new_pages(script):
                self.browser.open()
                alert = self.browser.wait_for('the alert', self.browser.alert)
                self.assertIn(words, alert)
                self.assertIn('Reload the page', alert)
                self.assertTrue(self.browser.js("return document.getElementById('canvas').hidden"))
                self.assertNotIn('OpenGL 3.3', ' '.join(entry['message'] for entry in self.browser.console()))

    def test_page_without_javascript_says_what_to_do(self):
        self.browser.driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': True})
        try:
            self.browser.open()
            text = self.browser.driver.find_element(By.TAG_NAME, 'body').text
        finally:
            self.browser.driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': False})
        self.assertIn('needs JavaScript', text)
        self.assertNotIn('Downloading', text)

    def test_lost_graphics_say_so_and_the_game_restarts_from_the_title(self):
        lose = ("window.orvaneLoseContext = document.getElementById('canvas').getContext('webgl2')"
                ".getExtension('WEBGL_lose_context'); window.orvaneLoseContext.loseContext()")
        cases = [
            ('the browser gives the graphics back', lambda: self.browser.js('window.orvaneLoseContext.restoreContext()')),
            ('the player restarts', lambda: self.browser.driver.find_element(By.ID, 'restart').click()),
        ]
        for name, back in cases:
            with self.subTest(name):
                self.open_title()
                self.browser.js(lose)
                alert = self.browser.wait_for('the alert', self.browser.alert)
                self.assertIn('graphics were reset', alert)
                self.assertEqual(self.browser.driver.find_element(By.ID, 'restart').text, 'Restart the game')
                # Frames that would run now draw into a lost context.
                time.sleep(0.5)
                back()
                self.wait_for_title()
                self.assertEqual(self.browser.alert(), '')
                self.assertEqual([problem for problem in self.browser.console_problems()
                                  if 'loseContext' not in problem], [])

    def test_loading_bar_follows_every_byte_at_1_5_mbit_a_second(self):
        browser = Browser(self.browser.url, network_log=True)
        try:
            driver = browser.driver
            driver.execute_cdp_cmd('Network.enable', {})
            driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
            driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 20, 'downloadThroughput': 1.5e6 / 8, 'uploadThroughput': 1.5e6 / 8})
            with browser.script_on_new_pages(BAR_RECORDER):
                browser.open()
                browser.wait_for('the first frame', lambda: browser.js('return window.orvaneBar.firstFrame'))
            bar = browser.js('return window.orvaneBar')
            received = BytesReceived(browser.network_events(), GAME_FILES)
            self.assertEqual(browser.console_problems(), [])
        finally:
            browser.close()
        self.assertGreater(len(bar['samples']), 10, 'the download was too quick to watch')
        for wall, value in bar['samples']:
            self.assertLessEqual(abs(value - received.percent(wall / 1000.0)), 10,
                                 'the bar read %d %% at %.2f s' % (value, wall / 1000.0 - received.start))
        self.assertIsNotNone(bar['full'], 'the bar never read 100 %')
        self.assertLessEqual(bar['firstFrame'] - bar['full'], 500, 'the bar sat full before the game showed')
        self.assertEqual(bar['labels'][0], 'Downloading 0 %')
        self.assertEqual(bar['labels'][-1], 'Starting')

    def test_second_visit_plays_offline_and_a_new_build_replaces_the_cache(self):
        site = tempfile.mkdtemp(prefix='orvane-site-')
        shutil.copytree(SITE, site, dirs_exist_ok=True)
        server, url = start_server(site)
        port = int(url.rstrip('/').rsplit(':', 1)[1])
        browser = Browser(url)
        try:
            browser.open()
            self.wait_for_title(browser)
            browser.wait_for('the page in the care of its service worker',
                             lambda: browser.js('return navigator.serviceWorker.controller !== null'))
            self.assertEqual(browser.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors'],
                             [])
            stop_server(server)
            browser.open()
            self.wait_for_title(browser)
            self.assertEqual(browser.console_problems(), [])

            # A new build: a worker of another version, whose cache replaces the old one.
            worker = os.path.join(site, 'orvane64-sw.js')
            with open(worker, encoding='utf-8') as f:
                source = f.read()
            source = re.sub(r"const VERSION = '[^']*'", "const VERSION = 'next-build'", source).encode()
            for name, data in [(worker, source), (worker + '.gz', gzip.compress(source))]:
                with open(name, 'wb') as f:
                    f.write(data)
            server, _ = start_server(site, port)
            browser.open()
            browser.driver.set_script_timeout(PATIENCE)
            browser.wait_for('the new build\'s cache alone', lambda: browser.driver.execute_async_script(
                'caches.keys().then(arguments[arguments.length - 1])') == ['orvane64-next-build'])
            self.wait_for_title(browser)
        finally:
            browser.close()
            stop_server(server)
            shutil.rmtree(site, ignore_errors=True)

# Records the loading bar as the page shows it: its value and label at every change and every
# 20 ms, when it first reads 100 %, and when the loading notice gives way to the game's first frame
# (wall-clock milliseconds, to set beside the network's events).
BAR_RECORDER = '''
(() => {
  const record = window.orvaneBar = { samples: [], labels: [], full: null, firstFrame: null };
  const look = () => {
    const loading = document.getElementById('loading');
    const bar = document.getElementById('loading-bar');
    if (!loading || !bar || record.firstFrame !== null) return;
    const now = performance.timeOrigin + performance.now();
    if (loading.hidden) {
      if (record.samples.length > 0) record.firstFrame = now;
      return;
    }
    const value = Number(bar.getAttribute('aria-valuenow'));
    record.samples.push([now, value]);
    const label = document.getElementById('loading-label').textContent;
    if (record.labels[record.labels.length - 1] !== label) record.labels.push(label);
    if (value === 100 && record.full === null) record.full = now;
  };
  new MutationObserver(look).observe(document, { subtree: true, childList: true, attributes: true,
                                                 characterData: true });
  setInterval(look, 20);
})();
'''
GAME_FILES = ['orvane64.wasm', 'orvane64.data', 'orvane64.js']


class BytesReceived:
    """What the network brought of some files, over time, from the DevTools protocol's events:
    each file's share of its own bytes, weighed by its bytes on the wire."""

    def __init__(self, events, names):
        files = {}
        offset = None
        for event in events:
            method, params = event['method'], event.get('params', {})
            if method == 'Network.requestWillBeSent':
                offset = params['wallTime'] - params['timestamp'] if offset is None else offset
                name = params['request']['url'].rsplit('/', 1)[-1]
                if name in names:
                    files[params['requestId']] = {'chunks': [], 'wire': 0}
            elif params.get('requestId') in files:
                if method == 'Network.dataReceived':
                    files[params['requestId']]['chunks'].append((params['timestamp'], params['dataLength']))
                elif method == 'Network.loadingFinished':
                    files[params['requestId']]['wire'] = params['encodedDataLength']
        assert len(files) == len(names), 'the page did not download its %d files' % len(names)
        self.offset = offset
        self.files = list(files.values())
        self.wire = sum(f['wire'] for f in self.files)
        self.start = offset + min(f['chunks'][0][0] for f in self.files)

    def percent(self, wall_seconds):
        at = wall_seconds - self.offset
        done = 0.0
        for f in self.files:
            size = sum(length for _, length in f['chunks'])
            got = sum(length for time, length in f['chunks'] if time <= at)
            done += f['wire'] * got / size
        return 100.0 * done / self.wire


def run_tests(tests):
    """Runs the test cases of the module `tests` on the site named on the command line, with the
    module's BROWSER, REFERENCES and SITE set for them."""
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--reference-tool', required=True)
    args, rest = parser.parse_known_args()
    if not os.path.exists(os.path.join(args.site, 'index.html')):
        sys.exit('no web build in %s: ./test.sh builds it (or ./play.sh --web)' % args.site)
    tests.SITE = args.site
    tests.REFERENCES = References(args.reference_tool)
    # The helpers here (is_title_canvas) read them as well.
    globals().update(SITE=tests.SITE, REFERENCES=tests.REFERENCES)
    server, url = start_server(args.site)
    try:
        tests.BROWSER = Browser(url)
        try:
            result = unittest.main(module=tests, argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
        finally:
            tests.BROWSER.close()
    finally:
        stop_server(server)
        tests.REFERENCES.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    run_tests(sys.modules[__name__])
