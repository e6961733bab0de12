#!/usr/bin/python3
"""The browser version on a phone's touch screen (touch events only: not one mouse event), and on
a laptop with a trackpad and a French keyboard, in headless Chromium; checked on the pixels the
page shows."""
import sys
import time
import unittest

from browser_page import CANVAS, ESCAPE, LEFT
from browser_test import differing_pixels, run_tests, velocity_cursor_row

# Set by run_tests for the cases.
BROWSER = REFERENCES = None

PHONE_RATIO = 2.625
SHAPES = [('portrait', 412, 915), ('landscape', 915, 412)]

# Canvas regions: inside the compass (it follows the orbit camera), the map's band.
COMPASS = (44, 3, 61, 7)
MAP_BAND = (0, 10, 64, 54)
# The face of the first button along the bottom, which tells the carrier view (its view button) and
# the map (its first zoom) apart; the sea shows around it, and the buttons along the top change
# their looks with what was done on the map.
VIEW_SIGN = (2, 57, 8, 63)
# The 3D view between the instruments.
SCENE = (12, 12, 52, 48)

# Where the page's own controls are and what they are.
CONTROLS = '''
return Array.from(document.querySelectorAll('.pixel-button')).filter((e) => e.offsetParent !== null)
  .map((e) => { const r = e.getBoundingClientRect(); return [e.id, r.left, r.top, r.right, r.bottom]; });
'''
# Whether anything on the page was sent a mouse event.
MOUSE_EVENTS = '''
window.orvaneMouseEvents = 0;
for (const kind of ['mousedown', 'mouseup', 'mousemove', 'click']) {
  window.addEventListener(kind, () => { window.orvaneMouseEvents++; }, true);
}
'''


def turn_cursor_column(canvas):
    """The left column of the turn-rate bar's yellow cursor, along the carrier view's bottom."""
    for x in range(8, 56):
        r, g, b = canvas[3 * (54 * CANVAS + x):3 * (54 * CANVAS + x) + 3]
        if r > 180 and g > 120 and b < 110:
            return x
    return None


def near(point, radius=3):
    x, y = point
    return (max(0, x - radius), max(0, y - radius), min(CANVAS, x + radius + 1), min(CANVAS, y + radius + 1))


class Page:
    """What the tests share: the browser, the references and waiting for screens."""

    def __init__(self, test):
        self.test = test
        self.browser = BROWSER

    def canvas(self):
        return self.browser.screen().canvas()

    def title(self):
        return self.browser.wait_for_screen('the title screen', lambda s: s.canvas() in REFERENCES.title_frames)

    def exact(self, what, reference):
        return self.browser.wait_for_screen(what, lambda s: s.canvas() == reference)

    def view(self, what, reference):
        return self.browser.wait_for_screen(
            what, lambda s: differing_pixels(s.canvas(), reference, VIEW_SIGN) == 0)

    def settled(self):
        """The canvas once two screenshots a moment apart agree (nothing left moving)."""
        last = self.canvas()
        for _ in range(50):
            time.sleep(0.2)
            now = self.canvas()
            if now == last:
                return now
            last = now
        self.test.fail('the view never came to rest')

    def changed(self, before, box, what):
        self.test.assertGreater(differing_pixels(before, self.settled(), box), 0, what)

    def unchanged(self, before, box, what):
        self.test.assertEqual(differing_pixels(before, self.settled(), box), 0, what)



class TouchTest(unittest.TestCase):
    def test_a_touch_screen_plays_every_view(self):
        for shape, width, height in SHAPES:
            with self.subTest(shape=shape):
                self.touch_road(width, height)

    def touch_road(self, width, height):
        page = Page(self)
        browser = page.browser
        with browser.script_on_new_pages(MOUSE_EVENTS):
            browser.open(width, height, PHONE_RATIO, touch=True)
            page.title()
        self.controls_are_beside_the_square(width, height)

        def at(x, y):
            return browser.canvas_point(x, y)

        def hold(pads, seconds):
            """Fingers on several pads at once."""
            points = [(i, (r[0] + r[2]) / 2, (r[1] + r[3]) / 2) for i, r in enumerate(pads)]
            browser.touch('touchStart', points)
            time.sleep(seconds)
            browser.touch('touchEnd', [])

        pad = {c[0]: c[1:] for c in browser.js(CONTROLS)}

        # The controls sheet opens on a tap and closes on the next.
        browser.tap(*self.centre(pad['help-button']))
        browser.wait_for('the controls sheet', lambda: browser.js("return document.getElementById('help-sheet').open"))
        browser.tap(width / 2, height / 2)
        browser.wait_for('the sheet closed', lambda: browser.js("return !document.getElementById('help-sheet').open"))

        # A tap leaves no caption behind: the setup screen shows exactly as it is drawn unhovered.
        browser.tap(*at(16, 50))  # New
        page.exact('the setup screen', REFERENCES.setup)
        browser.tap(*at(37, 29))  # the small world
        self.assertGreater(differing_pixels(page.settled(), REFERENCES.setup, (30, 24, 60, 34)), 0,
                           'the tap chose the small world')
        browser.tap(*at(60, 60))  # Start
        page.view('the carrier view', REFERENCES.carrier_view)

        # A tap does not move the camera; a one-finger drag orbits it, a pinch zooms.
        before = page.settled()
        browser.tap(*at(32, 40))
        page.unchanged(before, COMPASS, 'a tap turned the camera')
        before = page.settled()
        browser.drag(at(20, 40), at(44, 40))
        page.changed(before, COMPASS, 'the drag did not orbit the camera')
        before = page.settled()
        self.pinch(at(26, 40), at(38, 40), at(12, 40), at(52, 40))
        page.changed(before, SCENE, 'the pinch did not zoom')
        page.unchanged(before, COMPASS, 'the pinch turned the camera')

        # The map: a drag pans, a long press sets the target where it is pressed, a tap selects.
        browser.tap(*at(5, 5))
        page.view('the map', REFERENCES.map)
        before = page.settled()
        browser.drag(at(20, 30), at(26, 32))
        page.changed(before, MAP_BAND, 'the drag did not pan the map')
        target = (30, 30)  # inside the world however the map is panned
        before = page.settled()
        browser.tap(*at(*target), seconds=0.9)
        page.changed(before, near(target), 'the long press set no target there')
        before = page.settled()
        browser.tap(*at(50, 44))
        page.changed(before, MAP_BAND, 'the tap selected no island')
        page.unchanged(before, near(target), 'the tap moved the target')

        # Back in the carrier view, throttle and rudder held together.
        browser.tap(*at(13, 5))
        page.view('the carrier view again', REFERENCES.carrier_view)
        before = page.settled()
        hold([pad['pad-KeyW'], pad['pad-KeyD']], 1.5)
        after = page.canvas()
        self.assertLess(velocity_cursor_row(after), velocity_cursor_row(before),
                        'the throttle pad did not move the velocity cursor towards full ahead')
        self.assertGreater(turn_cursor_column(after), turn_cursor_column(before),
                           'the rudder pad did not move the turn-rate cursor to starboard')

        browser.tap(*self.centre(pad['pad-Escape']))
        page.title()
        self.assertEqual(browser.js('return window.orvaneMouseEvents'), 0, 'the page saw mouse events')
        self.assertEqual(browser.console_problems(), [])

    def test_a_pinch_made_while_a_pad_is_held_loses_no_tap(self):
        page = Page(self)
        browser = page.browser
        browser.open(412, 915, PHONE_RATIO, touch=True)
        page.title()
        pad = self.centre({c[0]: c[1:] for c in browser.js(CONTROLS)}['pad-KeyD'])
        a, b = browser.canvas_point(26, 30), browser.canvas_point(38, 30)
        held = (0, pad[0], pad[1])
        browser.touch('touchStart', [held])
        browser.touch('touchStart', [held, (1, a[0], a[1])])
        browser.touch('touchStart', [held, (1, a[0], a[1]), (2, b[0], b[1])])
        for step in range(1, 6):
            time.sleep(0.03)
            browser.touch('touchMove', [held, (1, a[0] - 4 * step, a[1]), (2, b[0] + 4 * step, b[1])])
        browser.touch('touchEnd', [held, (2, b[0] + 20, b[1])])
        browser.touch('touchEnd', [held])
        time.sleep(0.1)
        browser.touch('touchEnd', [])
        time.sleep(0.2)
        browser.tap(*browser.canvas_point(16, 50))  # New
        page.exact('the setup screen after the tap', REFERENCES.setup)

    @staticmethod
    def centre(rect):
        return (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2

    def pinch(self, a0, b0, a1, b1, steps=10):
        browser = BROWSER
        browser.touch('touchStart', [(0, a0[0], a0[1])])
        browser.touch('touchStart', [(0, a0[0], a0[1]), (1, b0[0], b0[1])])
        for i in range(1, steps + 1):
            time.sleep(0.03)
            f = i / steps
            browser.touch('touchMove', [(0, a0[0] + (a1[0] - a0[0]) * f, a0[1] + (a1[1] - a0[1]) * f),
                                        (1, b0[0] + (b1[0] - b0[0]) * f, b0[1] + (b1[1] - b0[1]) * f)])
        browser.touch('touchEnd', [(0, a1[0], a1[1])])
        browser.touch('touchEnd', [])
        time.sleep(0.2)

    def controls_are_beside_the_square(self, width, height):
        side = min(width, height)
        left, top = (width - side) / 2, (height - side) / 2
        controls = BROWSER.js(CONTROLS)
        names = [c[0] for c in controls]
        for name in ['pad-KeyW', 'pad-KeyS', 'pad-KeyA', 'pad-KeyD', 'pad-Escape', 'help-button']:
            self.assertIn(name, names)
        for name, x0, y0, x1, y1 in controls:
            self.assertTrue(x1 <= left or x0 >= left + side or y1 <= top or y0 >= top + side,
                            '%s covers the square' % name)
            self.assertGreaterEqual(min(x1 - x0, y1 - y0), 48, '%s is too small for a thumb' % name)
            self.assertTrue(0 <= x0 and x1 <= width and 0 <= y0 and y1 <= height, '%s is off the page' % name)


class TrackpadTest(unittest.TestCase):
    def test_trackpad_french_keyboard_fullscreen_and_the_sheet(self):
        page = Page(self)
        browser = page.browser
        browser.open()
        browser.park()
        page.title()
        self.assertEqual(browser.js("return document.getElementById('pads')"), None,
                         'a screen without touch has no pads')
        browser.click(16, 50)  # New
        browser.click(37, 29)  # the small world
        browser.click(60, 60)  # Start
        browser.park()
        page.view('the carrier view', REFERENCES.carrier_view)

        # Alt with the left button drags as the middle button: the camera orbits.
        alt = 1
        before = page.settled()
        browser.key_event('keyDown', 'AltLeft', 'Alt', 18, alt)
        browser.mouse_event('mouseMoved', 20, 40, LEFT, alt)
        time.sleep(0.1)
        browser.mouse_event('mousePressed', 20, 40, LEFT, alt)
        for x in range(22, 46, 2):
            time.sleep(0.03)
            browser.mouse_event('mouseMoved', x, 40, LEFT, alt)
        browser.mouse_event('mouseReleased', 44, 40, LEFT, alt)
        browser.key_event('keyUp', 'AltLeft', 'Alt', 18)
        page.changed(before, COMPASS, 'Alt and drag did not orbit the camera')

        # Ctrl with a click sets the map target there.
        control = 2
        browser.click(5, 5)
        browser.park()
        page.view('the map', REFERENCES.map)
        target = (30, 30)  # inside the world however the map is panned
        before = page.settled()
        browser.key_event('keyDown', 'ControlLeft', 'Control', 17, control)
        browser.mouse_event('mouseMoved', *target, LEFT, control)
        time.sleep(0.1)
        browser.mouse_event('mousePressed', *target, LEFT, control)
        time.sleep(0.15)
        browser.mouse_event('mouseReleased', *target, LEFT, control)
        browser.key_event('keyUp', 'ControlLeft', 'Control', 17)
        browser.park()
        page.changed(before, near(target), 'Ctrl and click set no target there')

        # The "?" sheet closes on Escape, and that Escape does not take the game back to the title.
        browser.js("document.getElementById('help-button').click()")
        browser.wait_for('the controls sheet', lambda: browser.js("return document.getElementById('help-sheet').open"))
        browser.hold_key(ESCAPE, 0.15)
        browser.wait_for('the sheet closed', lambda: browser.js("return !document.getElementById('help-sheet').open"))
        time.sleep(0.5)
        page.view('the map, still', REFERENCES.map)

        # F11 and the page's button both toggle the page's fullscreen.
        fullscreen = 'return document.fullscreenElement !== null'
        browser.key_event('keyDown', 'F11', 'F11', 122)
        browser.key_event('keyUp', 'F11', 'F11', 122)
        browser.wait_for('fullscreen after F11', lambda: browser.js(fullscreen))
        browser.js("document.getElementById('fullscreen-button').click()")
        browser.wait_for('fullscreen left with the button', lambda: not browser.js(fullscreen))

        # The key at W's place on a French keyboard writes "z" and still speeds the carrier.
        browser.click(13, 5)
        browser.park()
        page.view('the carrier view again', REFERENCES.carrier_view)
        before = page.canvas()
        browser.key_event('keyDown', 'KeyW', 'z', 90)
        time.sleep(1.5)
        browser.key_event('keyUp', 'KeyW', 'z', 90)
        self.assertLess(velocity_cursor_row(page.canvas()), velocity_cursor_row(before))

        self.assertEqual(browser.console_problems(), [])


if __name__ == '__main__':
    run_tests(sys.modules[__name__])
