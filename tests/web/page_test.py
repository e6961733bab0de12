#!/usr/bin/python3
"""The page around the game, in headless Chromium: its controls on a table of phone and tablet
shapes (mobile emulation, touch), and the page by keyboard alone."""
import sys
import time
import unittest

from selenium.webdriver.common.keys import Keys

from browser_page import ESCAPE
from browser_test import run_tests

# Set by run_tests for the cases.
BROWSER = REFERENCES = SITE = None

# Width, height (CSS px) and device pixel ratio of common phones and tablets, both ways up, a
# phone in split screen and a square window.
SHAPES = [
    (320, 480, 2), (480, 320, 2), (360, 640, 3), (640, 360, 3), (375, 667, 2), (667, 375, 2),
    (390, 844, 3), (844, 390, 3), (412, 915, 2.625), (915, 412, 2.625), (568, 320, 2), (740, 360, 3),
    (800, 360, 3), (360, 800, 3), (412, 500, 2.625), (500, 412, 2.625), (768, 1024, 2), (1024, 768, 2),
    (820, 1180, 2), (1180, 820, 2), (500, 500, 2),
]
CONTROLS = ['mute', 'help-button', 'fullscreen-button', 'pad-KeyW', 'pad-KeyS', 'pad-KeyA', 'pad-KeyD',
            'pad-Escape', 'world-bar']
# (The world box is as large as its texts.)
SMALLEST = {'mute': 44, 'help-button': 44, 'fullscreen-button': 44, 'world-bar': 0}
SMALLEST_PAD = 40

# The world box at its largest: the longest seed and size, and a clip recording.
WORLD = '''
window.dispatchEvent(new CustomEvent('orvane-world', { detail: { seed: 4294967295, size: 'medium' } }));
window.dispatchEvent(new CustomEvent('orvane-recording', { detail: true }));
'''
# Each page control shown: [id, left, top, right, bottom, opacity] (the world box, placed itself,
# has no offset parent).
SHOWN = '''
return Array.from(document.querySelectorAll('#controls > *, .pad, #world-bar'))
  .filter((e) => e.offsetParent !== null || (e.id === 'world-bar' && getComputedStyle(e).visibility !== 'hidden'))
  .map((e) => { const r = e.getBoundingClientRect();
                return [e.id, r.left, r.top, r.right, r.bottom, Number(getComputedStyle(e).opacity)]; });
'''
# The sheet's box, and its last line's once the sheet has scrolled as far as it goes.
SHEET = '''
const sheet = document.getElementById('help-sheet');
const panel = sheet.querySelector('.help-panel');
panel.scrollTop = panel.scrollHeight;
const last = panel.lastElementChild.getBoundingClientRect();
const box = sheet.getBoundingClientRect();
return [[box.left, box.top, box.right, box.bottom], [last.left, last.top, last.right, last.bottom]];
'''
FOCUS = "const e = document.activeElement; return e.closest('dialog') ? 'in the sheet' : e.id"
# Counts the W key events that get past the page's own listeners to where the game's are.
PASSED_KEYS = '''
window.orvanePassed = [];
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => { if (event.code === 'KeyW') window.orvanePassed.push(type); }, true);
}
'''


def overlap(a, b):
    return a[2] > b[0] and a[0] < b[2] and a[3] > b[1] and a[1] < b[3]


class PageShapesTest(unittest.TestCase):
    def test_controls_on_phone_and_tablet_shapes(self):
        browser = BROWSER
        for width, height, ratio in SHAPES:
            with self.subTest(shape='%dx%d' % (width, height)):
                browser.open(width, height, ratio, touch=True)
                browser.wait_for('the controls placed',
                                 lambda: browser.js("return document.getElementById('controls').classList.contains('filled')"))
                browser.js(WORLD)
                self.check_controls(width, height)
                self.check_sheet(width, height)

    def check_controls(self, width, height):
        side = min(width, height)
        square = ((width - side) / 2, (height - side) / 2, (width + side) / 2, (height + side) / 2)
        strip = (max(width, height) - side) / 2
        shown = {c[0]: c[1:] for c in BROWSER.js(SHOWN) if c[0]}
        self.assertEqual(sorted(shown), sorted(CONTROLS))
        names = sorted(shown)
        for i, name in enumerate(names):
            box = shown[name][:4]
            size = min(box[2] - box[0], box[3] - box[1])
            self.assertGreaterEqual(size, SMALLEST.get(name, SMALLEST_PAD), name + ' is too small')
            self.assertTrue(0 <= box[0] and box[2] <= width and 0 <= box[1] and box[3] <= height,
                            name + ' is off the page')
            # Over the square only where the letterbox is too narrow for it, and translucent there.
            if overlap(box, square):
                self.assertLess(strip, size + 8, name + ' covers the square beside a letterbox wide enough')
                self.assertLess(shown[name][4], 1, name + ' covers the square, opaque')
            for other in names[i + 1:]:
                self.assertFalse(overlap(box, shown[other][:4]), '%s overlaps %s' % (name, other))

    def check_sheet(self, width, height):
        BROWSER.js("document.getElementById('help-button').click()")
        BROWSER.wait_for('the sheet', lambda: BROWSER.js("return document.getElementById('help-sheet').open"))
        box, last = BROWSER.js(SHEET)
        self.assertTrue(0 <= box[0] and box[2] <= width and 0 <= box[1] and box[3] <= height, 'the sheet is cut off')
        self.assertTrue(box[1] <= last[1] and last[3] <= box[3], 'the sheet\'s last line is out of reach')
        BROWSER.hold_key(ESCAPE, 0.05)
        BROWSER.wait_for('the sheet closed', lambda: not BROWSER.js("return document.getElementById('help-sheet').open"))


class KeyboardTest(unittest.TestCase):
    def test_tab_reaches_the_page_buttons_and_the_sheet_has_a_key(self):
        browser = BROWSER
        browser.open()
        browser.park()
        browser.wait_for_screen('the title screen', lambda s: s.canvas() in REFERENCES.title_frames)
        browser.wait_for('the game with the focus', lambda: browser.js(FOCUS) == 'canvas')
        for name in ['mute', 'help-button', 'fullscreen-button']:
            browser.hold_key(Keys.TAB, 0.05)
            browser.wait_for('Tab to ' + name, lambda: browser.js(FOCUS) == name)
        # On a page button a key's press is the button's, its release still the game's (a key held
        # as the focus moved must not stay held): a listener after the page's counts what passes.
        browser.js(PASSED_KEYS)
        browser.key_event('keyDown', 'KeyW', 'w', 87)
        browser.key_event('keyUp', 'KeyW', 'w', 87)
        browser.wait_for('the release passed', lambda: browser.js('return window.orvanePassed') == ['keyup'])
        for name in ['help-button', 'mute', 'canvas']:
            browser.press_chord(Keys.SHIFT, Keys.TAB)
            browser.wait_for('Shift+Tab to ' + name, lambda: browser.js(FOCUS) == name)

        # "?" opens the sheet with the focus inside, where Tab keeps it; Escape closes it, gives
        # the focus back, and does not reach the game (on the title it would quit).
        browser.key_event('keyDown', 'Slash', '?', 191, 8)
        browser.key_event('keyUp', 'Slash', '?', 191, 8)
        browser.wait_for('the sheet', lambda: browser.js("return document.getElementById('help-sheet').open"))
        self.assertEqual(browser.js(FOCUS), 'in the sheet')
        self.assertEqual(browser.axe_violations(), [], 'the open sheet')
        browser.hold_key(Keys.TAB, 0.05)
        self.assertEqual(browser.js(FOCUS), 'in the sheet')
        browser.hold_key(ESCAPE, 0.1)
        browser.wait_for('the sheet closed', lambda: not browser.js("return document.getElementById('help-sheet').open"))
        self.assertEqual(browser.js(FOCUS), 'canvas')
        time.sleep(0.5)
        self.assertEqual(browser.message(), '', 'the Escape that closed the sheet reached the game')
        browser.wait_for_screen('the title screen, still', lambda s: s.canvas() in REFERENCES.title_frames)

        # Opened from its button by the keyboard, the sheet gives the focus back to that button.
        browser.hold_key(Keys.TAB, 0.05)
        browser.hold_key(Keys.TAB, 0.05)
        browser.wait_for('Tab to the "?" button', lambda: browser.js(FOCUS) == 'help-button')
        browser.hold_key(Keys.ENTER, 0.05)
        browser.wait_for('the sheet', lambda: browser.js("return document.getElementById('help-sheet').open"))
        browser.hold_key(ESCAPE, 0.1)
        browser.wait_for('the focus back on "?"', lambda: browser.js(FOCUS) == 'help-button')
        self.assertEqual(browser.console_problems(), [])


if __name__ == '__main__':
    run_tests(sys.modules[__name__])
