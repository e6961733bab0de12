#!/usr/bin/python3
"""The browser road in each engine players have: Chromium (headless), Firefox ESR (puppeteer-core
over WebDriver BiDi) and WebKitGTK, the engine of Safari and of every browser on an iPhone or iPad
(its own WebDriver). Firefox and WebKit run in the display Xvfb gives the tests: headless Firefox
has no WebGL 2 without one. Each engine plays title, setup, the world's generation, the carrier
view, the map and back, with the sound starting on the first click and M muting it, checked on the
pixels the page shows; and its picture must be crisp: the game's pixels as uniform blocks, in
about as many colours as the game drew (a smoothed picture has thousands). An engine that is not
installed is skipped with one line, and the others still run.
"""
import os
import sys
import unittest

from browser_page import ESCAPE, FIREFOX, PUPPETEER, WEBKIT_DRIVER, FirefoxBrowser, WebKitBrowser
import browser_test
from browser_test import VIEW_BUTTONS, differing_pixels, is_title_canvas, velocity_cursor_row

# Set by run_tests for the cases.
BROWSER = REFERENCES = SITE = None

# The page's size in CSS px (WebKit's window keeps some of it for itself).
WIDTH, HEIGHT = 800, 600
# The title draws a couple of dozen colours; WebKit's smoothing of the same frame made 22,000.
MOST_COLOURS = 64
# The sound as the game's OpenAL gives it to the page: the context's state and the master volume.
SOUND = ('const c = window.AL && AL.currentCtx; '
         'return c ? [c.audioCtx.state, c.gain.gain.value] : null')


def distinct_colours(screen):
    """How many colours the square shows."""
    x0, y0, side = (int(v) for v in screen.square)
    colours = set()
    for y in range(y0, y0 + side):
        row = screen.rgb[3 * (y * screen.width + x0):3 * (y * screen.width + x0 + side)]
        colours.update(row[i:i + 3] for i in range(0, len(row), 3))
    return len(colours)


class EnginesTest(unittest.TestCase):
    def test_chromium(self):
        self.road(BROWSER)

    def test_firefox(self):
        if not os.path.exists(FIREFOX):
            self.skipTest('Firefox ESR is not installed (Debian\'s firefox-esr)')
        if not os.path.exists(os.path.join(PUPPETEER, 'package.json')):
            self.skipTest('puppeteer-core is not installed (./test.sh installs it from npm)')
        self.in_display(FirefoxBrowser)

    def test_webkit(self):
        if not os.path.exists(WEBKIT_DRIVER):
            self.skipTest('WebKitGTK\'s WebDriver is not installed (Debian\'s webkit2gtk-driver)')
        self.in_display(WebKitBrowser)

    def test_firefox_and_webkit_crisp_at_pixel_ratio_2(self):
        # Chromium's screens at ratio 2 are compared pixel for pixel in the browser test.
        # WebKitGTK takes its ratio from GTK's scale as it starts, Firefox from each page's viewport.
        engines = [('Firefox', FirefoxBrowser, os.path.exists(FIREFOX) and os.path.exists(PUPPETEER)),
                   ('WebKit', lambda url: WebKitBrowser(url, ratio=2), os.path.exists(WEBKIT_DRIVER))]
        for name, engine, installed in engines:
            with self.subTest(engine=name):
                if not installed:
                    self.skipTest(name + ' is not installed')
                self.in_display(engine, lambda browser: self.crisp_title(browser, 2))

    def in_display(self, engine, play=None):
        if not os.environ.get('DISPLAY'):
            self.skipTest('no display to run the engine in (./test.sh runs the tests under Xvfb)')
        browser = engine(BROWSER.url)
        try:
            (play or self.road)(browser)
        finally:
            browser.close()

    def title(self, browser):
        return browser.wait_for_screen('the title screen', lambda s: is_title_canvas(s.canvas()))

    def crisp_title(self, browser, ratio=1):
        browser.open(WIDTH, HEIGHT, ratio)
        browser.park()
        screen = self.title(browser)
        self.assertAlmostEqual(screen.ratio, ratio, delta=0.01)
        # Each canvas pixel one colour from its corner to its centre, and no smoothing between them.
        self.assertEqual(differing_pixels(screen.canvas(inset=0), screen.canvas()), 0, 'the picture is smoothed')
        self.assertLessEqual(distinct_colours(screen), MOST_COLOURS, 'the picture is smoothed')
        self.assertTrue(screen.outside_square_is_background())

    def road(self, browser):
        self.crisp_title(browser)
        self.assertIsNone(browser.js(SOUND), 'sound before the first click')
        browser.click(32, 30)  # the title's art, no button
        # Firefox and WebKit find no sound server under Xvfb: their context is made on the click
        # and waits for an output; headless Chromium plays into one of its own.
        running = ['running', 'suspended'] if isinstance(browser, (FirefoxBrowser, WebKitBrowser)) else ['running']
        browser.wait_for('the sound made on the first click', lambda: (browser.js(SOUND) or [''])[0] in running)
        browser.click(16, 50)  # New
        browser.park()
        browser.wait_for_screen('the setup screen', lambda s: s.canvas() == REFERENCES.setup)
        browser.click(60, 60)  # Start: the world's generation, then the carrier view
        browser.park()
        browser.wait_for_screen('the carrier view',
                                lambda s: differing_pixels(s.canvas(), REFERENCES.carrier_view, VIEW_BUTTONS) < 40)
        before = velocity_cursor_row(browser.screen().canvas())
        browser.hold_key('w', 1.5)
        after = velocity_cursor_row(browser.screen().canvas())
        self.assertIsNotNone(before)
        self.assertLess(after, before, 'holding W moves the velocity cursor towards full ahead')
        browser.click(5, 5)  # the map
        browser.park()
        browser.wait_for_screen('the map', lambda s: differing_pixels(s.canvas(), REFERENCES.map, VIEW_BUTTONS) < 40)
        browser.hold_key(ESCAPE, 0.15)
        self.title(browser)

        browser.hold_key('m', 0.15)
        browser.wait_for('M mutes', lambda: browser.js(SOUND)[1] == 0.0)
        self.assertEqual(browser.js("return document.getElementById('mute').getAttribute('aria-pressed')"), 'true')
        browser.hold_key('m', 0.15)
        browser.wait_for('M unmutes', lambda: browser.js(SOUND)[1] == 1.0)
        self.assertEqual(browser.console_problems(), [])


if __name__ == '__main__':
    browser_test.run_tests(sys.modules[__name__])
