#!/usr/bin/python3
"""The browser version's bench: the page in headless Chromium (software WebGL), measured from the
page itself, printed as the same table ./bench prints. Exit status 1 when a target is missed.

Usage: bench/web_bench.py [SITE_FOLDER]   (default build-web/site, which ./play.sh --web builds)

A probe injected before the page's own scripts wraps requestAnimationFrame, so each of the game's
frames (the browser calls one per animation frame) is timed as it runs: the game's update and its
drawing into WebGL's command stream. Chromium's GPU process carries the commands out alongside; a
read-back at the end of each frame to include that would mostly time the hand-off to SwiftShader.
"""
import math
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tests', 'web'))
from browser_page import ESCAPE, SOURCE_DIR, Browser, start_server, stop_server  # noqa: E402
from web_presenting import lighthouse, presenting  # noqa: E402

NEW_WORLDS = 10
# Every large world is generated from this seed, as in ./bench, so the worlds are alike and the
# memory after each differs only by what an earlier one left behind.
SEED = 20240517
ROUNDS = 3
ROUND_FRAMES = 200
MB = 1024 * 1024

PROBE = '''
(() => {
  const probe = window.orvaneProbe = {
    firstFrameEnd: null, released: null, watchCarrier: false, carrierSeen: null,
    recording: false, frames: [],
  };
  // The carrier view is the first screen after setup that draws meshes: the wrapper notices
  // without reading anything back (a read-back would wait for the GPU and slow what it measures).
  let drewMeshes = false;
  function watchMeshes(gl) {
    if (gl.orvaneWatched) return;
    gl.orvaneWatched = true;
    const drawElements = gl.drawElements.bind(gl);
    gl.drawElements = function (...args) { drewMeshes = true; return drawElements(...args); };
  }
  probe.resetMeshes = () => { drewMeshes = false; };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (time) {
      const start = performance.now();
      callback(time);
      const gl = window.Module && Module.ctx;
      if (!gl) return;
      watchMeshes(gl);
      if (probe.recording) probe.frames.push(performance.now() - start);
      if (probe.watchCarrier && drewMeshes) {
        probe.carrierSeen = performance.now();
        probe.watchCarrier = false;
      }
      if (probe.firstFrameEnd === null) probe.firstFrameEnd = performance.now();
    });
  };
  window.addEventListener('mouseup', (event) => { probe.released = event.timeStamp; }, true);
})();
'''


class Table:
    """The rows of ./bench's table: section, figure, value, target, result, note."""

    def __init__(self):
        self.rows = []
        self.missed = False

    @staticmethod
    def value(number, unit):
        # A change too small to print is no change, not "-0.00".
        number = 0.0 if abs(number) < 0.005 else number
        if not unit:
            return '%.0f' % number
        return ('%.2f %s' if abs(number) < 10 else '%.1f %s') % (number, unit)

    def figure(self, section, what, number, unit, note=''):
        self.rows.append([section, what, self.value(number, unit), '', '', note])

    def target(self, section, what, number, limit, unit, note=''):
        met = number <= limit
        self.missed = self.missed or not met
        self.rows.append([section, what, self.value(number, unit), '<= ' + self.value(limit, unit),
                          'ok' if met else 'MISSED', note])

    def at_least(self, section, what, number, least, unit, note=''):
        met = number >= least
        self.missed = self.missed or not met
        self.rows.append([section, what, self.value(number, unit), '>= ' + self.value(least, unit),
                          'ok' if met else 'MISSED', note])

    def failed(self, section, what, reason):
        self.missed = True
        self.rows.append([section, what, '-', '', 'FAILED', reason])

    def print(self):
        header = ['Section', 'Figure', 'Value', 'Target', 'Result', 'Note']
        widths = [max(len(r[i]) for r in self.rows + [header]) for i in range(6)]

        def line(cells):
            print(''.join(('| %*s ' if i == 2 else '| %-*s ') % (widths[i], c) for i, c in enumerate(cells)) + '|')
        line(header)
        rule = ['-' * w for w in widths]
        rule[2] = rule[2][:-1] + ':'
        line(rule)
        for row in self.rows:
            line(row)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, math.ceil(fraction * len(ordered)) - 1)]


def probe(browser, field):
    return browser.js('return window.orvaneProbe.%s' % field)


def downloads(browser, table):
    section = 'web: download'
    entries = browser.js('''
        return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
            .map(e => [e.name.split('/').pop() || 'index.html', e.decodedBodySize]);''')
    total = 0
    for name, size in sorted(entries, key=lambda e: -e[1]):
        table.figure(section, name, size / 1024, 'KB', '%d bytes' % size)
        total += size
    table.target(section, 'all files together', total / MB, 4.0, 'MB', 'before compression')


def new_large_world(browser):
    """From the title: New, Large, Start; returns once the carrier view shows."""
    browser.click(16, 50)
    browser.click(53, 29)
    browser.js('Module._srand(%d)' % SEED)
    browser.js('window.orvaneProbe.carrierSeen = null; window.orvaneProbe.watchCarrier = true;')
    browser.js('window.orvaneProbe.resetMeshes()')
    browser.click(60, 60)
    browser.park()
    browser.wait_for('the carrier view', lambda: probe(browser, 'carrierSeen'))
    return probe(browser, 'carrierSeen') - probe(browser, 'released')


def carrier_frame_times(browser):
    """The quietest of three rounds of frames with W held (the carrier under way)."""
    rounds = []
    for _ in range(ROUNDS):
        browser.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
            'type': 'keyDown', 'key': 'w', 'code': 'KeyW', 'windowsVirtualKeyCode': 87, 'text': 'w'})
        browser.js('window.orvaneProbe.frames = []; window.orvaneProbe.recording = true;')
        browser.wait_for('enough frames', lambda: browser.js(
            'return window.orvaneProbe.frames.length >= %d' % ROUND_FRAMES))
        browser.js('window.orvaneProbe.recording = false;')
        browser.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
            'type': 'keyUp', 'key': 'w', 'code': 'KeyW', 'windowsVirtualKeyCode': 87})
        rounds.append(probe(browser, 'frames')[:ROUND_FRAMES])
    return min(rounds, key=lambda frames: percentile(frames, 0.95))


def memory_bytes(browser):
    """The WebAssembly memory: it only ever grows, so this is the most the game has needed."""
    return browser.js('return Module.HEAP8.buffer.byteLength')


def heap_in_use(browser):
    """Bytes malloc has handed out and not had back (mallinfo's uordblks)."""
    return browser.js('''
        const info = Module._malloc(64);
        Module._mallinfo(info);
        const inUse = Module.HEAPU32[(info >> 2) + 7];
        Module._free(info);
        return inUse;''')


def gpu_process_resident_bytes(browser):
    """Resident memory of the Chromium GPU process under this bench's chromedriver (the mesh buffers
    and textures live there), or None when it cannot be found."""
    parents = {}
    for entry in os.listdir('/proc'):
        try:
            with open('/proc/%s/stat' % entry) as f:
                parents[int(entry)] = int(f.read().rsplit(')', 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
    def descends(pid, ancestor):
        while pid > 1:
            if pid == ancestor:
                return True
            pid = parents.get(pid, 0)
        return False
    root = browser.driver.service.process.pid
    for pid in parents:
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                gpu = b'--type=gpu-process' in f.read()
            if gpu and descends(pid, root):
                with open('/proc/%d/status' % pid) as f:
                    for line in f:
                        if line.startswith('VmRSS:'):
                            return int(line.split()[1]) * 1024
        except OSError:
            continue
    return None


def growth(sizes):
    return 100.0 * (sizes[-1] - sizes[0]) / sizes[0]


def megabytes(sizes):
    return ' '.join('%.0f' % (size / MB) for size in sizes)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE_DIR, 'build-web', 'site')
    if not os.path.exists(os.path.join(site, 'index.html')):
        sys.exit('no web build in %s: ./play.sh --web builds it' % site)
    table = Table()
    server, url = start_server(site)
    browser = Browser(url)
    try:
        browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': PROBE})
        browser.open(1024, 768)
        browser.park()
        browser.wait_for('the first frame', lambda: probe(browser, 'firstFrameEnd'))
        # Let the page settle before reading what it loaded.
        time.sleep(0.5)
        downloads(browser, table)
        table.target('web: start-up', 'navigation to the title\'s first frame', probe(browser, 'firstFrameEnd'),
                     2000.0, 'ms', 'download, compile, art, window, first frame')
        table.figure('web: memory', 'heap in use on the title screen', heap_in_use(browser) / MB, 'MB')

        section = 'web: world generation'
        generation = [new_large_world(browser)]
        table.target(section, 'large world: Start to the carrier view', generation[0], 3000.0, 'ms',
                     'frames paced by the browser')
        frames = carrier_frame_times(browser)
        table.target('web: frame time', 'large world, Carrier View: frame time p95', percentile(frames, 0.95),
                     8.0, 'ms', 'median %.2f ms; W held; in the page, GPU process apart' % percentile(frames, 0.5))
        in_use = [heap_in_use(browser)]
        memory = [memory_bytes(browser)]
        gpu_resident = gpu_process_resident_bytes(browser)
        for _ in range(NEW_WORLDS - 1):
            browser.hold_key(ESCAPE, 0.15)
            generation.append(new_large_world(browser))
            in_use.append(heap_in_use(browser))
            memory.append(memory_bytes(browser))
        table.figure(section, 'large worlds 2 to %d: slowest Start to the carrier view' % NEW_WORLDS,
                     max(generation[1:]), 'ms')
        section = 'web: memory'
        table.figure(section, 'heap in use after large world 1', in_use[0] / MB, 'MB')
        table.figure(section, 'heap in use: growth from world 1 to world %d' % NEW_WORLDS,
                     growth(in_use), '%', 'MB after each: ' + megabytes(in_use))
        table.target(section, 'WebAssembly memory after large world 1', memory[0] / MB, 48.0, 'MB')
        if gpu_resident is not None:
            table.figure(section, "GPU process's resident memory after large world 1", gpu_resident / MB, 'MB',
                         'mesh buffers and textures live there')
        else:
            table.failed(section, "GPU process's resident memory after large world 1", 'no GPU process found')
        table.target(section, 'WebAssembly memory after large world %d' % NEW_WORLDS, memory[-1] / MB, 512.0, 'MB',
                     'never shrinks: the most any of the worlds needed')
        table.target(section, 'WebAssembly memory: growth from world 1 to world %d' % NEW_WORLDS,
                     growth(memory), 10.0, '%', 'MB after each: ' + megabytes(memory))
    except AssertionError as error:
        table.failed('web', 'the bench could not finish', str(error))
    finally:
        browser.close()
    try:
        presenting(url, table)
        lighthouse(url, table)
    except AssertionError as error:
        table.failed('web: presenting', 'the bench could not finish', str(error))
    finally:
        stop_server(server)
    table.print()
    sys.exit(1 if table.missed else 0)


if __name__ == '__main__':
    main()
