#!/usr/bin/python3
"""Seeds in the browser version, in headless Chromium: the page's rand() draws the desktop C
library's sequence; an address with ?seed=N&size=S makes, byte for byte, the world the desktop makes
with --seed N --size S (every file under world/, and both carriers where the desktop puts them, as
the map shows them); the page shows the seed of the world played and a button that copies the address
that makes it again; a bad seed or size in the address is refused in plain words; and the page shows
while a clip is recorded.

--world-tool is the desktop's web_reference_world, which writes the desktop's worlds.
"""
import argparse
import base64
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

from browser_page import CANVAS, Browser, start_server, stop_server
from browser_test import rgb_of_canvas

# Set by main for the cases.
BROWSER = URL = WORLD_TOOL = None

# Zero (which counts as 1), small seeds, a clock's kind of seed, and 2^31 and above.
RANDOM_SEEDS = [0, 1, 2, 35, 12345, 1767225600, 2147483647, 2147483648, 3000000000, 4294967295]
# (seed, size) of the worlds made in both builds.
WORLDS = [('12345', 'small'), ('4294967295', 'large'), ('7', 'medium')]


def c_library_sequence(seed, count):
    libc = ctypes.CDLL('libc.so.6')
    libc.srand(ctypes.c_uint(seed))
    return [libc.rand() for _ in range(count)]


class WorldSeedTest(unittest.TestCase):
    def setUp(self):
        self.browser = BROWSER

    def open(self, query=''):
        self.browser.viewport(1024, 768)
        self.browser.driver.get(URL + query)
        self.browser.console()

    def wait_for_title(self):
        self.browser.wait_for('the game running', lambda: self.browser.js('return !!(window.Module && Module.gameStarted)'))

    def new_world(self):
        """New, then Start on the setup screen, then the seed the page shows once the world is made."""
        self.wait_for_title()
        self.browser.click(16, 50)  # New
        self.browser.park()
        self.browser.click(60, 60)  # Start
        self.browser.park()
        return self.browser.wait_for('the world seed beside the game', lambda: self.browser.js(
            "const w = document.getElementById('world'); return w.hidden ? '' : "
            "document.getElementById('world-seed').textContent"))

    def world_files(self, expected_count):
        """Every file under world/ in the page's file system, once the world is whole."""
        read = ('const names = Module.FS.readdir("/world").filter((n) => n !== "." && n !== "..");'
                'const files = {};'
                'for (const n of names) {'
                '  const bytes = Module.FS.readFile("/world/" + n); let text = "";'
                '  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));'
                '  files[n] = btoa(text);'
                '}'
                'return files;')
        files = self.browser.wait_for('the whole world written', lambda: (
            lambda f: f if len(f) == expected_count and 'sector_subsector_map.png' in f else None)(self.browser.js(read)))
        return {name: base64.b64decode(data) for name, data in files.items()}

    def map_canvas(self, reference):
        """Opens the map (again while the world's last steps run) until its islands, carriers and
        marks, every coloured pixel, are the desktop's `reference` map's. The grid's translucent grey
        each GL blends with its own rounding."""
        expected = rgb_of_canvas(reference)

        def coloured(rgb, i):
            pixel = rgb[3 * i:3 * i + 3]
            return max(pixel) - min(pixel) > 24

        def shown():
            self.browser.click(5, 5)
            self.browser.park()
            canvas = self.browser.screen().canvas()
            return all(canvas[3 * i:3 * i + 3] == expected[3 * i:3 * i + 3]
                       for i in range(CANVAS * CANVAS) if coloured(expected, i) or coloured(canvas, i))
        return self.browser.wait_for('the map of the desktop\'s world', shown)

    def test_rand_draws_the_c_librarys_sequence_for_every_seed(self):
        self.open()
        self.wait_for_title()
        for seed in RANDOM_SEEDS:
            drawn = self.browser.js('Module._srand(%d >>> 0); const out = [];'
                                    'for (let i = 0; i < 1000; i++) out.push(Module._rand()); return out;' % seed)
            print('seed %d: %s ... %s' % (seed, ' '.join(map(str, drawn[:4])), drawn[-1]))
            self.assertEqual(drawn, c_library_sequence(seed, 1000), 'seed %d' % seed)

    def test_an_address_with_a_seed_makes_the_desktops_world(self):
        folder = tempfile.mkdtemp(prefix='orvane-worlds-')
        try:
            subprocess.run([WORLD_TOOL, folder] + [v for world in WORLDS for v in world], check=True,
                           stdout=subprocess.DEVNULL)
            for seed, size in WORLDS:
                with self.subTest(seed=seed, size=size):
                    desktop = os.path.join(folder, seed + '-' + size)
                    expected = {name: open(os.path.join(desktop, name), 'rb').read()
                                for name in os.listdir(desktop) if name != 'map.rgba'}
                    self.open('?seed=%s&size=%s' % (seed, size))
                    self.assertEqual(self.new_world(), 'World %s, %s' % (seed, size))
                    files = self.world_files(len(expected))
                    self.assertEqual(sorted(files), sorted(expected))
                    for name in expected:
                        self.assertEqual(files[name], expected[name], name)
                    with open(os.path.join(desktop, 'map.rgba'), 'rb') as f:
                        self.map_canvas(f.read())
                    share = self.browser.js("return document.getElementById('share-world').dataset.link")
                    self.assertEqual(share, URL + '?seed=%s&size=%s' % (seed, size))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_the_share_button_copies_the_address_that_makes_the_world_again(self):
        self.browser.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        self.open()
        shown = self.new_world()
        self.assertRegex(shown, r'^World \d+, medium$')
        seed = shown.split()[1].rstrip(',')
        first = self.world_files(24 + 1)
        self.assertEqual(self.browser.axe_violations(), [], 'the page with the seed beside the game')
        self.browser.driver.find_element('css selector', '#share-world').click()
        self.browser.wait_for('the button saying so', lambda: self.browser.js(
            "return document.getElementById('share-world').textContent") == 'Link copied')
        self.browser.driver.set_script_timeout(10)
        copied = self.browser.driver.execute_async_script(
            'const done = arguments[arguments.length - 1]; navigator.clipboard.readText().then(done, (e) => done(String(e)));')
        self.assertEqual(copied, URL + '?seed=%s&size=medium' % seed)
        self.browser.driver.get(copied)
        self.assertEqual(self.new_world(), shown)
        self.assertEqual(self.world_files(len(first)), first)

    def test_a_bad_seed_or_size_in_the_address_is_refused_in_plain_words(self):
        cases = [
            ('?seed=abc', 'the seed must be a whole number from 0 to 4294967295, not "abc"'),
            ('?seed=-1', 'the seed must be a whole number from 0 to 4294967295, not "-1"'),
            ('?seed=4294967296', 'the seed must be a whole number from 0 to 4294967295, not "4294967296"'),
            ('?seed=', 'the seed must be a whole number from 0 to 4294967295, not ""'),
            ('?seed=5&size=huge', 'the size must be small, medium or large, not "huge"'),
        ]
        for query, reason in cases:
            with self.subTest(query=query):
                self.open(query)
                message = self.browser.wait_for('the refusal', self.browser.message)
                self.assertEqual(message, 'This address does not name a world: %s.' % reason)
                self.assertTrue(self.browser.js("return document.getElementById('canvas').hidden"))
                self.assertEqual(self.browser.js("return document.getElementById('restart').textContent"),
                                 'Play a new world')

    def test_the_page_shows_while_a_clip_records(self):
        self.open()
        self.wait_for_title()
        recording = "return !document.getElementById('recording').hidden"
        self.assertFalse(self.browser.js(recording))
        self.browser.press_chord(Keys.CONTROL, Keys.F12)
        self.browser.wait_for('the recording sign', lambda: self.browser.js(recording))
        self.browser.press_chord(Keys.CONTROL, Keys.F12)
        self.browser.wait_for('the recording sign gone', lambda: not self.browser.js(recording))


def main():
    global BROWSER, URL, WORLD_TOOL
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--world-tool', required=True)
    args, rest = parser.parse_known_args()
    if not os.path.exists(os.path.join(args.site, 'index.html')):
        sys.exit('no web build in %s: ./test.sh builds it (or ./play.sh --web)' % args.site)
    WORLD_TOOL = args.world_tool
    server, URL = start_server(args.site)
    try:
        BROWSER = Browser(URL)
        try:
            result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
        finally:
            BROWSER.close()
    finally:
        stop_server(server)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
