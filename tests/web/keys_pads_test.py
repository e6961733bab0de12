#!/usr/bin/python3
"""The browser version played by the keyboard alone and by a gamepad alone, in headless Chromium:
not one pointer event after the page opens. The gamepad is a scripted one behind
navigator.getGamepads in the Gamepad API's standard layout, plugged in after the page has started,
pulled out in the middle of the game and plugged in again. Frames are let through a few at a time,
so every key and pad state is seen by the frames it should be; checked on the pixels shown."""
import sys
import unittest

from selenium.webdriver.common.keys import Keys

from browser_page import CANVAS
from browser_test import differing_pixels, run_tests, velocity_cursor_row

# Set by run_tests for the cases.
BROWSER = REFERENCES = None

COMPASS = (44, 3, 61, 7)
MAP_BAND = (0, 10, 64, 54)
SCENE = (12, 12, 52, 48)
# The first bottom button's face: tells the carrier view (View) and the map (Zoom 1) apart.
VIEW_SIGN = (2, 57, 8, 63)
# The settings screen's top right, where no button is.
SETTINGS_SIGN = (40, 0, 64, 16)

# A pad the test plugs in and out and presses, in the standard layout: 17 buttons, 4 axes.
SCRIPTED_PAD = '''
(() => {
  const pad = window.orvanePad = {
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  window.orvanePadPlugged = false;
  navigator.getGamepads = () => [window.orvanePadPlugged ? pad : null, null, null, null];
  window.orvanePointerEvents = 0;
  // A click a key makes on a page button has no detail (no pointer pressed it).
  for (const kind of ['mousedown', 'mouseup', 'mousemove', 'click', 'pointerdown', 'pointermove', 'touchstart']) {
    window.addEventListener(kind, (event) => { if (kind !== 'click' || event.detail > 0) window.orvanePointerEvents++; }, true);
  }
})();
'''

# Keys by their place (code), what they write, and their key code.
KEYS = {
    'Right': ('ArrowRight', 'ArrowRight', 39), 'Left': ('ArrowLeft', 'ArrowLeft', 37),
    'Up': ('ArrowUp', 'ArrowUp', 38), 'Down': ('ArrowDown', 'ArrowDown', 40),
    'Enter': ('Enter', 'Enter', 13), 'Space': ('Space', ' ', 32), 'Q': ('KeyQ', 'q', 81), 'E': ('KeyE', 'e', 69),
    'Escape': ('Escape', 'Escape', 27), 'W': ('KeyW', 'w', 87), 'A': ('KeyA', 'a', 65),
    'Minus': ('Minus', '-', 189), 'Equal': ('Equal', '=', 187), 'N': ('KeyN', 'n', 78), 'I': ('KeyI', 'i', 73),
}

# The standard layout's buttons.
PAD_A, PAD_B, PAD_X, PAD_Y, PAD_LB, PAD_RB, PAD_LT, PAD_RT = range(8)
PAD_START, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT = 9, 12, 13, 14, 15


class Player:
    """Frames held; each input change is followed by frames that see it."""

    def __init__(self, test):
        self.test = test
        self.browser = BROWSER

    def canvas(self):
        return self.browser.screen().canvas()

    def frames(self, count=3):
        self.browser.run_frames(count)

    def key(self, name, hold=2):
        """The key pressed for `hold` frames, then released."""
        code, key, key_code = KEYS[name]
        self.browser.key_event('keyDown', code, key, key_code)
        self.frames(hold)
        self.browser.key_event('keyUp', code, key, key_code)
        self.frames(2)

    def keys(self, *names):
        for name in names:
            self.key(name)

    def pad_button(self, button, hold=2):
        self.browser.js('orvanePad.buttons[%d].pressed = true; orvanePad.buttons[%d].value = 1' % (button, button))
        self.frames(hold)
        self.browser.js('orvanePad.buttons[%d].pressed = false; orvanePad.buttons[%d].value = 0' % (button, button))
        self.frames(2)

    def pad_buttons(self, *buttons):
        for button in buttons:
            self.pad_button(button)

    def pad_axis(self, axis, value, hold):
        self.browser.js('orvanePad.axes[%d] = %f' % (axis, value))
        self.frames(hold)
        self.browser.js('orvanePad.axes[%d] = 0' % axis)
        self.frames(2)

    def plug(self, plugged):
        self.browser.js('window.orvanePadPlugged = %s' % ('true' if plugged else 'false'))
        self.frames(2)

    def changes(self, action, box, what):
        before = self.canvas()
        action()
        self.test.assertGreater(differing_pixels(before, self.canvas(), box), 0, what)

    def shows(self, what, reference, box):
        self.browser.free_frames()
        self.browser.wait_for_screen(what, lambda s: differing_pixels(s.canvas(), reference, box) == 0)
        self.browser.hold_frames()

    def title(self):
        # Its background sways: near one of the desktop's frames (a focused button differs a little).
        self.browser.free_frames()
        self.browser.wait_for_screen('the title screen', lambda s: min(
            differing_pixels(s.canvas(), frame) for frame in REFERENCES.title_frames) < CANVAS * CANVAS // 16)
        self.browser.hold_frames()

    def settings(self):
        self.shows('the settings screen', REFERENCES.settings, SETTINGS_SIGN)

    def carrier_view(self):
        self.shows('the carrier view', REFERENCES.carrier_view, VIEW_SIGN)

    def map(self):
        self.shows('the map', REFERENCES.map, VIEW_SIGN)

    def no_pointer_event(self):
        self.test.assertEqual(self.browser.js('return window.orvanePointerEvents'), 0, 'the page saw pointer events')
        self.test.assertEqual(self.browser.console_problems(), [])


class KeysAndPadsTest(unittest.TestCase):
    def open(self):
        with BROWSER.script_on_new_pages(SCRIPTED_PAD):
            BROWSER.open()
        player = Player(self)
        player.title()
        return player

    def test_the_keyboard_alone_plays_every_screen(self):
        player = self.open()
        # Title -> setup: the first key shows the focus on New, Enter presses it.
        player.changes(lambda: player.key('Right'), (12, 44, 20, 56), 'the first arrow showed no focus on New')
        # Enter on one of the page's buttons (reached by Tab) is that button's, not the game's.
        BROWSER.js('document.getElementById("mute").focus()')
        muted = 'return document.getElementById("mute").getAttribute("aria-pressed")'
        before = BROWSER.js(muted)
        BROWSER.hold_key(Keys.ENTER, 0.05)
        player.frames(10)
        self.assertNotEqual(BROWSER.js(muted), before, 'Enter did not press the page\'s button')
        BROWSER.hold_key(Keys.ENTER, 0.05)
        player.title()
        BROWSER.js('document.getElementById("canvas").focus()')
        player.key('Enter')
        player.shows('the setup screen', REFERENCES.setup, (0, 0, 30, 16))
        # Small, then Start.
        player.changes(lambda: player.keys('Down', 'Space'), (30, 24, 60, 34), 'Space chose no world size')
        player.keys('Down', 'Down', 'Enter')
        player.carrier_view()

        # Steer, orbit, zoom.
        before = player.canvas()
        player.key('W', hold=60)
        self.assertLess(velocity_cursor_row(player.canvas()), velocity_cursor_row(before), 'W did not speed up')
        player.changes(lambda: player.key('A', hold=20), (16, 52, 48, 57), 'A did not move the rudder')
        player.changes(lambda: player.key('Right', hold=10), COMPASS, 'the right arrow did not orbit')
        player.changes(lambda: player.key('Minus', hold=10), SCENE, 'minus did not zoom out')

        # Turret: the game's focus went to its first button, Map; Q (Tab is the page's here) goes
        # round to Cargo, Hangar, Turret.
        player.keys('Q', 'Q', 'Q')
        player.changes(lambda: player.key('Enter'), VIEW_SIGN, 'Enter on Turret did not leave the view')
        player.changes(lambda: player.key('Left', hold=10), COMPASS, 'the left arrow did not turn the turret')

        # Hangar: E, Enter; up the first column to its top slot, Enter changes the weapon.
        player.keys('E', 'Enter', 'Up', 'Up', 'Up', 'Up')
        player.changes(lambda: player.key('Enter'), (17, 18, 25, 24), 'Enter changed no weapon')

        # Cargo: down to Hangar, right to Cargo, Enter; the cannons' plus; then Order.
        player.keys('Down', 'Down', 'Down', 'Down', 'Down', 'Right', 'Enter', 'Up', 'Up')
        player.changes(lambda: player.key('Enter'), (4, 50, 24, 55), 'Enter on plus ordered nothing')
        player.keys('Right', 'Down', 'Down')
        player.changes(lambda: player.key('Enter'), (36, 50, 55, 55), 'Enter on Order took no funds')

        # Map: E round to its button; pan, set the target at the centre, select an island.
        player.keys('E', 'E', 'E', 'E', 'E', 'Enter')
        player.map()
        player.changes(lambda: player.key('Right', hold=10), MAP_BAND, 'the right arrow did not pan')
        player.changes(lambda: player.key('N'), (28, 28, 36, 36), 'N set no target at the centre')
        player.changes(lambda: player.key('I'), MAP_BAND, 'I selected no island')

        # Escape to the title, Settings and back.
        player.key('Escape')
        player.title()
        player.keys('Right', 'Right', 'Enter')
        player.settings()
        player.key('Escape')
        player.title()
        player.no_pointer_event()

    def test_a_gamepad_alone_plays_every_screen(self):
        player = self.open()
        # Nothing answers before the pad is there; plugged in on the title, it works at once.
        player.plug(True)
        player.changes(lambda: player.pad_button(PAD_RIGHT), (12, 44, 20, 56), 'the d-pad showed no focus')
        player.pad_button(PAD_A)
        player.shows('the setup screen', REFERENCES.setup, (0, 0, 30, 16))
        # The left stick down to Small, A; the d-pad down to Start, A.
        player.changes(lambda: (player.pad_axis(1, 1.0, 2), player.pad_button(PAD_A)), (30, 24, 60, 34),
                       'A chose no world size')
        player.pad_buttons(PAD_DOWN, PAD_DOWN, PAD_A)
        player.carrier_view()

        # The left stick sails, the right stick orbits (its axes are read: raylib 3.0's were not),
        # the right trigger zooms.
        before = player.canvas()
        player.pad_axis(1, -1.0, 60)
        self.assertLess(velocity_cursor_row(player.canvas()), velocity_cursor_row(before), 'the stick did not sail')
        player.changes(lambda: player.pad_axis(2, 1.0, 10), COMPASS, 'the right stick did not orbit')
        player.changes(lambda: player.pad_button(PAD_RT, hold=10), SCENE, 'the trigger did not zoom')

        # The bumpers to Turret, A; the right stick aims.
        player.pad_buttons(PAD_LB, PAD_LB, PAD_LB)
        player.changes(lambda: player.pad_button(PAD_A), VIEW_SIGN, 'A on Turret did not leave the view')
        player.changes(lambda: player.pad_axis(2, -1.0, 10), COMPASS, 'the right stick did not aim')

        # Pulled out mid-game: the game runs on; plugged in again, Start opens the map.
        player.plug(False)
        player.frames(10)
        player.plug(True)
        player.pad_button(PAD_START)
        player.map()
        player.changes(lambda: player.pad_axis(3, 1.0, 10), MAP_BAND, 'the right stick did not pan')
        player.changes(lambda: player.pad_button(PAD_X), (28, 28, 36, 36), 'X set no target at the centre')
        player.changes(lambda: player.pad_button(PAD_Y), MAP_BAND, 'Y selected no island')

        # B back to the title; Settings by the d-pad, B back.
        player.pad_button(PAD_B)
        player.title()
        player.pad_buttons(PAD_RIGHT, PAD_RIGHT, PAD_A)
        player.settings()
        player.pad_button(PAD_B)
        player.title()
        player.plug(False)
        player.no_pointer_event()


if __name__ == '__main__':
    run_tests(sys.modules[__name__])
