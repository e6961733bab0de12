// Firefox ESR for the Python browser tests: puppeteer-core drives it over WebDriver BiDi, and this
// bridge takes one JSON command a line on standard input and answers each with one JSON line.
//
// Usage: node firefox_bridge.mjs PUPPETEER_CORE_FOLDER FIREFOX_BINARY
// Commands: {"open": url, "width": w, "height": h, "ratio": device pixel ratio}, {"js": body} (a function body; its return value
// comes back), {"screenshot": true} (a PNG in base64), {"mouse": [["move", x, y], ["down", button],
// ["up", button], ["pause", ms]...]}, {"keys": [["down", key], ["up", key], ["pause", ms]...]},
// {"console": true} (the problems logged since the last look), {"close": true}.
import path from 'node:path';
import readline from 'node:readline';
import { pathToFileURL } from 'node:url';

const [folder, firefox] = process.argv.slice(2);
const { default: puppeteer } = await import(
  pathToFileURL(path.join(folder, 'lib', 'esm', 'puppeteer', 'puppeteer-core.js')).href);

// Headless Firefox has no WebGL 2 without a display: it runs in the display Xvfb gives it.
const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: firefox, headless: false, protocol: 'webDriverBiDi',
  extraPrefsFirefox: { 'media.autoplay.default': 0, 'browser.shell.checkDefaultBrowser': false },
});
const page = (await browser.pages())[0] || await browser.newPage();
let problems = [];
page.on('console', (message) => {
  if (['error', 'warn', 'warning'].includes(message.type()) || /WARNING:|ERROR:|not implemented/.test(message.text())) {
    problems.push(message.text());
  }
});
page.on('pageerror', (error) => problems.push(String(error)));

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const BUTTONS = ['left', 'middle', 'right'];

async function run(command) {
  if (command.open !== undefined) {
    await page.setViewport({ width: command.width, height: command.height, deviceScaleFactor: command.ratio });
    await page.goto(command.open);
    problems = [];
    return null;
  }
  if (command.js !== undefined) return await page.evaluate('(() => {' + command.js + '\n})()');
  if (command.screenshot) return await page.screenshot({ encoding: 'base64' });
  if (command.mouse) {
    for (const [what, a, b] of command.mouse) {
      if (what === 'move') await page.mouse.move(a, b);
      else if (what === 'down') await page.mouse.down({ button: BUTTONS[a] });
      else if (what === 'up') await page.mouse.up({ button: BUTTONS[a] });
      else await wait(a);
    }
    return null;
  }
  if (command.keys) {
    for (const [what, key] of command.keys) {
      if (what === 'down') await page.keyboard.down(key);
      else if (what === 'up') await page.keyboard.up(key);
      else await wait(key);
    }
    return null;
  }
  if (command.console) {
    const seen = problems;
    problems = [];
    return seen;
  }
  return null;
}

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const command = JSON.parse(line);
  if (command.close) break;
  let reply;
  try {
    reply = { value: await run(command) };
  } catch (error) {
    reply = { error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(reply) + '\n');
}
await browser.close();
