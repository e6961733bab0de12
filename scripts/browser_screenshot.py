#!/usr/bin/python3
"""Takes the README's picture of the browser version: the page in headless Chromium, in a window
wider than it is tall, on the title screen.

Usage: scripts/browser_screenshot.py [SITE_FOLDER [OUTPUT_PNG]]
       (defaults build-web/site, which ./play.sh --web builds, and docs/screenshots/browser.png)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tests', 'web'))
from browser_page import SOURCE_DIR, Browser, start_server  # noqa: E402

WIDTH, HEIGHT = 800, 512


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE_DIR, 'build-web', 'site')
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE_DIR, 'docs', 'screenshots', 'browser.png')
    if not os.path.exists(os.path.join(site, 'index.html')):
        sys.exit('no web build in %s: ./play.sh --web builds it' % site)
    server, url = start_server(site)
    browser = Browser(url)
    try:
        browser.open(WIDTH, HEIGHT)
        browser.park()
        # Half a second of the title: the game's frames run only once it has started.
        browser.wait_for('the title screen', lambda: browser.gate('frames') > 30)
        with open(out, 'wb') as f:
            f.write(browser.driver.get_screenshot_as_png())
        print(out)
    finally:
        browser.close()
        server.terminate()
        server.wait()


if __name__ == '__main__':
    main()
