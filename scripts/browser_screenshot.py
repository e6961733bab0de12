#!/usr/bin/python3
"""Takes the README's pictures of the browser version, the page in headless Chromium: in a window
wider than it is tall, on the title screen; with --phone, on a phone's touch screen held upright,
in the carrier view of a new small world, with the on-screen pads below the game; with --firefox or
--webkit, the wide title in Firefox ESR or WebKitGTK (run it under Xvfb, as `xvfb-run -a`).

Usage: scripts/browser_screenshot.py [--phone | --firefox | --webkit] [SITE_FOLDER [OUTPUT_PNG]]
       (defaults build-web/site, which ./play.sh --web builds, and docs/screenshots/browser.png, or
       browser-phone.png, browser-firefox.png, browser-webkit.png)
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tests', 'web'))
from browser_page import SOURCE_DIR, Browser, FirefoxBrowser, WebKitBrowser, start_server, stop_server  # noqa: E402

WIDTH, HEIGHT = 800, 512
PHONE_WIDTH, PHONE_HEIGHT = 412, 915


def wide(browser):
    browser.open(WIDTH, HEIGHT)
    browser.park()
    # Half a second of the title: the game's frames run only once it has started.
    browser.wait_for('the title screen', lambda: browser.gate('frames') > 30)


def other_engine(browser):
    browser.open(WIDTH, HEIGHT)
    browser.park()
    # The other engines run no frame counter: the title, and half a second of it.
    browser.wait_for('the title screen', lambda: browser.js('return Boolean(window.Module && Module.gameStarted)'))
    time.sleep(0.5)




def phone(browser):
    browser.open(PHONE_WIDTH, PHONE_HEIGHT, touch=True)
    browser.wait_for('the title screen', lambda: browser.gate('frames') > 30)
    for x, y in [(16, 50), (37, 29), (60, 60)]:  # New, the small world, Start
        browser.tap(*browser.canvas_point(x, y))
        time.sleep(0.5)
    # The generation, then a moment of the carrier view with the throttle held ahead.
    frames = browser.gate('frames')
    browser.wait_for('the carrier view', lambda: browser.gate('frames') > frames + 600)
    pad = browser.js("const r = document.getElementById('pad-KeyW').getBoundingClientRect(); "
                     "return [r.left + r.width / 2, r.top + r.height / 2]")
    browser.touch('touchStart', [(0, pad[0], pad[1])])
    time.sleep(1.0)


SHAPES = {
    '--phone': (phone, Browser, 'browser-phone.png'),
    '--firefox': (other_engine, FirefoxBrowser, 'browser-firefox.png'),
    '--webkit': (other_engine, WebKitBrowser, 'browser-webkit.png'),
}


def main():
    args = sys.argv[1:]
    shape, engine, name = SHAPES.get(args[0] if args else None, (wide, Browser, 'browser.png'))
    if args and args[0] in SHAPES:
        args = args[1:]
    site = args[0] if args else os.path.join(SOURCE_DIR, 'build-web', 'site')
    out = args[1] if len(args) > 1 else os.path.join(SOURCE_DIR, 'docs', 'screenshots', name)
    if not os.path.exists(os.path.join(site, 'index.html')):
        sys.exit('no web build in %s: ./play.sh --web builds it' % site)
    server, url = start_server(site)
    browser = engine(url)
    try:
        shape(browser)
        with open(out, 'wb') as f:
            f.write(browser.screenshot_png())
        print(out)
    finally:
        browser.close()
        stop_server(server)


if __name__ == '__main__':
    main()
