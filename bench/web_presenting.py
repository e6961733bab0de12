"""The web bench's figures of presenting: frames the page presents a second beside a blank WebGL 2
page that only clears a window-sized canvas (the control, in the same window shapes), the CPU of
Chromium's GPU process on the title screen, and Lighthouse's four scores when it is installed."""
import json
import os
import shutil
import subprocess
import tempfile
import time

from browser_page import SOURCE_DIR, Browser

SHAPES = [('640x640', 640, 640, 1), ('1024x768', 1024, 768, 1), ('2560x1440', 2560, 1440, 1),
          ('2560x1440 at pixel ratio 2', 2560, 1440, 2)]
SETTLE_SECONDS = 1.0
MEASURE_SECONDS = 3.0
ROUNDS = 3

# Counts animation frames, and those in which the page drew anything (the game's frames).
FRAME_COUNTER = '''
(() => {
  const count = window.orvaneFrameCount = { frames: 0, drawn: 0, draws: 0 };
  for (const name of ['drawArrays', 'drawElements', 'clear']) {
    const original = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...args) {
      count.draws++;
      return original.apply(this, args);
    };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return raf(function (time) {
      const draws = count.draws;
      callback(time);
      count.frames++;
      if (count.draws > draws) count.drawn++;
    });
  };
})();
'''

CONTROL_PAGE = '''data:text/html,<!doctype html><title>control</title>
<style>html,body{margin:0;overflow:hidden}canvas{position:fixed;left:0;top:0;width:100vw;height:100vh}</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
const gl = canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false });
function frame() {
  const w = Math.round(innerWidth * devicePixelRatio), h = Math.round(innerHeight * devicePixelRatio);
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  gl.clearColor(0.03, 0.03, 0.03, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>'''


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as f:
                    parent = int(f.read().rsplit(')', 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def gpu_process(browser):
    for pid in descendants(browser.driver.service.process.pid):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                if b'--type=gpu-process' in f.read():
                    return pid
        except OSError:
            pass
    return None


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def measure(browser, gpu):
    """Animation frames a second, frames that drew (and so were presented) a second, and the GPU
    process's share of a core, over a few seconds of the page as it is."""
    time.sleep(SETTLE_SECONDS)
    read = 'const c = window.orvaneFrameCount; return [performance.now(), c.frames, c.drawn]'
    start, frames, drawn = browser.js(read)
    cpu = cpu_seconds(gpu)
    time.sleep(MEASURE_SECONDS)
    end, frames_after, drawn_after = browser.js(read)
    cpu_after = cpu_seconds(gpu)
    seconds = (end - start) / 1000.0
    return (frames_after - frames) / seconds, (drawn_after - drawn) / seconds, 100.0 * (cpu_after - cpu) / seconds


def presenting(url, table):
    """Each shape: the game's title screen and the control page in turn, ROUNDS times; the best
    round of each counts, as the machine's other load only ever takes frames away."""
    section = 'web: presenting'
    browser = Browser(url)
    try:
        browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_COUNTER})
        gpu = gpu_process(browser)
        for name, width, height, ratio in SHAPES:
            game, control = [], []
            for _ in range(ROUNDS):
                browser.open(width, height, ratio)
                browser.wait_for('the first frame', lambda: browser.js(
                    "return document.getElementById('loading').hidden && window.orvaneFrameCount.drawn > 0"))
                game.append(measure(browser, gpu))
                browser.driver.get(CONTROL_PAGE)
                control.append(measure(browser, gpu))
            frames, presented = max(game, key=lambda m: m[1])[:2]
            control_presented = max(m[1] for m in control)
            table.at_least(section, name + ': frames presented a second', presented, control_presented, '/s',
                           'the control: %.1f/s; animation frames %.1f/s' % (control_presented, frames))
            if name == '1024x768':
                table.figure(section, name + ': GPU process CPU on the title screen', min(m[2] for m in game), '%',
                             'of one core, least of %d rounds; the control: %.0f %%'
                             % (ROUNDS, min(m[2] for m in control)))
    finally:
        browser.close()


def lighthouse_command():
    local = os.path.join(SOURCE_DIR, 'build-web', 'npm', 'node_modules', '.bin', 'lighthouse')
    return local if os.path.exists(local) else shutil.which('lighthouse')


def lighthouse(url, table):
    """Lighthouse's four scores, mobile and desktop, when it is installed (npm i -E lighthouse@12.8.2
    --prefix build-web/npm)."""
    command = lighthouse_command()
    if command is None:
        table.figure('web: Lighthouse', 'not installed', 0, '', 'npm i -E lighthouse@12.8.2 --prefix build-web/npm')
        return
    flags = '--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader --no-first-run'
    if os.geteuid() == 0:
        flags += ' --no-sandbox'
    for preset in ['mobile', 'desktop']:
        out = tempfile.mktemp(suffix='.json', prefix='orvane-lighthouse-')
        arguments = [command, url, '--quiet', '--output=json', '--output-path=' + out, '--chrome-flags=' + flags]
        if preset == 'desktop':
            arguments.append('--preset=desktop')
        result = subprocess.run(arguments, env={**os.environ, 'CHROME_PATH': '/usr/bin/chromium'},
                                capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(out):
            table.failed('web: Lighthouse', preset, (result.stderr.strip().splitlines() or ['failed'])[-1])
            continue
        with open(out) as f:
            report = json.load(f)
        os.remove(out)
        categories = report['categories']
        if report.get('runtimeError'):
            table.failed('web: Lighthouse', preset, report['runtimeError'].get('message', 'failed'))
            continue
        for key, least in [('performance', 0.95 if preset == 'mobile' else None), ('accessibility', 1.0),
                           ('best-practices', 1.0), ('seo', 1.0)]:
            score = categories[key]['score']
            what = '%s: %s' % (preset, categories[key]['title'].lower())
            if score is None:
                table.failed('web: Lighthouse', what, 'no score: one of its measurements failed')
            elif least is None:
                table.figure('web: Lighthouse', what, score, 'score')
            else:
                table.at_least('web: Lighthouse', what, score, least, 'score')
