// The browser suite: the game's web build (build-web/) in headless Chromium, driven through
// playwright-core. Each case prints "ok NAME" or "FAILED NAME: why"; the last line is
// "N passed, N failed". Measurements (download size, time to the first frame) are printed as
// "measure:" lines and never asserted.
//
//   node tests/web/suite.js [--build DIR] [--only NAME] [--screenshots DIR]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const common = require('./common');

const { root, option, chromium, executablePath } = common;
const buildDir = path.resolve(option('--build', path.join(root, 'build-web')));
const only = option('--only', '');
const screenshotDir = option('--screenshots', '');
const outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'plugline-web-'));

const chromiumArgs = common.chromiumArgs.concat([
  // As on phones: no sound before the player touches the page.
  '--autoplay-policy=document-user-activation-required']);
const startServer = () => common.startServer(buildDir);

// --- helpers ------------------------------------------------------------------------------------
async function launch(options = {}) {
  return chromium.launch({ executablePath, args: chromiumArgs.concat(options.args || []) });
}

async function persistent(profile, options = {}) {
  return chromium.launchPersistentContext(profile, Object.assign({
    executablePath, args: chromiumArgs, viewport: { width: 540, height: 960 } }, options));
}

function state(page) {
  return page.evaluate(() => (window.Module && Module.state ? Module.state() : { started: false }));
}

// Polls the game's state until `test` holds; the last state, or a failure naming what was seen.
async function until(page, what, test, seconds = 120) {
  let s = null;
  for (let i = 0; i < seconds * 4; ++i) {
    s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await page.waitForTimeout(250);
  }
  const seen = s ? JSON.stringify({ scene: s.scene, frames: s.frames, bot: s.bot, texts: texts(s).slice(0, 12) }) : 'no state';
  throw new Error('timed out waiting for ' + what + '; last state: ' + seen);
}

const texts = (s) => (s.ui || []).filter((e) => e.text).map((e) => e.text);
const element = (s, name) => (s.ui || []).find((e) => e.name === name);
const under = (s, prefix) => (s.ui || []).filter((e) => e.name.startsWith(prefix));
const centre = (e) => ({ x: e.x + e.w / 2, y: e.y + e.h / 2 });

async function notice(page) {
  return page.evaluate(() => {
    const n = document.getElementById('notice');
    return n && getComputedStyle(n).display !== 'none' ? n.textContent : '';
  });
}

// How many distinct colours a PNG shows (a blank or one-colour page has one or two).
function distinctColours(png) {
  let offset = 8, width = 0, height = 0, idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); }
    if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = (raw.length / height - 1) / width;
  const stride = width * bpp;
  const colours = new Set();
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x += 4) colours.add(line.readUIntBE(x * bpp, 3));
    previous = line;
  }
  return colours.size;
}

function check(condition, why) {
  if (!condition) throw new Error(why);
}

// --- the cases ----------------------------------------------------------------------------------
const cases = [];
const test = (name, run) => cases.push({ name, run });
let url = '';
const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
const shared = {};

test('boots at 540x960 into the first board; sound plays after the first tap', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    let bytes = 0;
    page.on('requestfinished', async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (sizes) bytes += sizes.responseBodySize + sizes.responseHeadersSize;
    });
    const start = Date.now();
    await page.goto(url);
    const s = await until(page, 'the first board', (s) => s.started && s.frames > 2);
    check(s.scene === 'Main', 'scene is ' + s.scene);
    const label = element(s, 'Canvas/Gameplay/Progress/StageLabel');
    check(label && label.text === 'Level 1', 'no "Level 1" label; texts: ' + texts(s).join(' | '));
    check(element(s, 'Canvas/Gameplay/ResetButton'), 'no reset button');
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 540 && size[1] === 960, 'canvas is ' + size.join('x'));
    check(errors.length === 0, 'page errors: ' + errors.join('; '));
    check((await notice(page)) === '', 'a notice is shown: ' + (await notice(page)));
    const firstFrame = await page.evaluate(() => Module.pluglineFirstFrameTime);
    // Sound is opened, and plays from the first tap on (on the board's empty floor, which does nothing).
    // Whether headless Chromium holds it back before that tap varies from run to run, so only the
    // state after the tap is checked.
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await page.mouse.click(270, 900);
    await page.waitForTimeout(300);
    const after = await audio();
    check(after === 'running', 'sound is ' + after + ' after the first tap');
    console.log('measure: transferred ' + bytes + ' bytes; first interactive frame ' + Math.round(firstFrame) +
      ' ms after navigation (' + (Date.now() - start) + ' ms wall to the check)');
  } finally {
    await browser.close();
  }
});

test('the bot wins two stages', async () => {
  const context = await persistent(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    const lines = [];
    page.on('console', (m) => { if (/^(stage \d+|bot):/.test(m.text())) lines.push(m.text()); });
    await page.goto(url + '?autoplay&stages=2&frames=1000000');
    const s = await until(page, 'the bot to finish', (s) => s.bot && s.bot.finished, 600);
    lines.forEach((l) => console.log('  ' + l));
    check(!s.bot.failed && s.bot.won === 2, 'bot: ' + JSON.stringify(s.bot));
    const shot = await page.screenshot({ path: path.join(outDir, 'bot.png') });
    const colours = distinctColours(shot);
    check(colours > 50, 'the screenshot shows ' + colours + ' colours');
    const gold = element(s, 'Canvas/Gameplay/GoldBalance/Amount') || element(s, 'Canvas/MainMenu/GoldBalance/Amount');
    shared.gold = gold && gold.text;
    // The game copies every write to IndexedDB by itself: the browser goes once no copy is running.
    for (let i = 0; i < 40 && await page.evaluate(() => Module.pluglineSyncPending()); ++i) await page.waitForTimeout(250);
    const copies = await page.evaluate(() => Module.pluglineSyncsDone);
    check(copies > 0, 'no save was copied to IndexedDB');
  } finally {
    await context.close();
  }
});

test('progress survives a browser restart', async () => {
  check(shared.gold !== undefined, 'needs the bot case first');
  const context = await persistent(profile, { hasTouch: true });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    const s = await until(page, 'the main menu', (s) => s.started && element(s, 'Canvas/MainMenu/StartButton'));
    const label = element(s, 'Canvas/MainMenu/StageLabel');
    check(label && label.text === 'Level 3', 'menu shows ' + (label && label.text));
    const gold = element(s, 'Canvas/MainMenu/GoldBalance/Amount');
    check(gold && gold.text === shared.gold, 'gold ' + (gold && gold.text) + ', was ' + shared.gold);
    shared.menu = s;
  } finally {
    await context.close();
  }
});

test('touch and mouse press buttons, Escape goes back', async () => {
  const context = await persistent(profile, { hasTouch: true });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    let s = await until(page, 'the main menu', (s) => s.started && element(s, 'Canvas/MainMenu/SettingsButton'));
    const settings = centre(element(s, 'Canvas/MainMenu/SettingsButton'));
    await page.touchscreen.tap(settings.x, settings.y);
    s = await until(page, 'the settings window', (s) => under(s, 'Canvas/Settings').length > 0, 20);
    await page.keyboard.press('Escape');
    s = await until(page, 'the settings window to close', (s) => under(s, 'Canvas/Settings').length === 0 &&
      element(s, 'Canvas/MainMenu/StartButton'), 20);
    const play = centre(element(s, 'Canvas/MainMenu/StartButton'));
    await page.mouse.click(play.x, play.y);
    await until(page, 'the board after PLAY', (s) => element(s, 'Canvas/Gameplay/ResetButton'), 30);
  } finally {
    await context.close();
  }
});

test('a browser in Chinese gets the Chinese texts', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 540, height: 960 }, locale: 'zh-CN' });
    await page.goto(url);
    const s = await until(page, 'the first board', (s) => s.started && s.frames > 2);
    const label = element(s, 'Canvas/Gameplay/Progress/StageLabel');
    check(label && label.text === '关卡 1', 'stage label ' + (label && label.text));
    if (screenshotDir) {
      fs.mkdirSync(screenshotDir, { recursive: true });
      await page.waitForTimeout(1000);
      await page.screenshot({ path: path.join(screenshotDir, 'board-zh-540x960.png') });
    }
  } finally {
    await browser.close();
  }
});

test('without WebGL2 the page says so', async () => {
  const browser = await launch({ args: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
    const requested = [];
    page.on('request', (r) => requested.push(r.url()));
    await page.goto(url);
    await page.waitForTimeout(1500);
    const text = await notice(page);
    check(/needs WebGL2/.test(text), 'notice: "' + text + '"');
    check(!requested.some((u) => /\.wasm|\.data/.test(u)), 'downloaded the game anyway');
  } finally {
    await browser.close();
  }
});

// A browser that refuses IndexedDB: it is missing (some private windows), or opening it fails (site
// data blocked). The game plays from memory and says so.
const blockedStorage = [
  ['missing', () => Object.defineProperty(window, 'indexedDB', { get: () => undefined })],
  ['failing to open', () => {
    IDBFactory.prototype.open = function () {
      const request = {};
      setTimeout(() => {
        const error = new DOMException('site data is blocked', 'SecurityError');
        if (request.onerror) request.onerror.call({ error }, { preventDefault() {} });
      }, 0);
      return request;
    };
  }],
];
for (const [how, stub] of blockedStorage) {
  test('with IndexedDB ' + how + ' the game plays and warns', async () => {
    const browser = await launch();
    try {
      const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
      await page.addInitScript(stub);
      await page.goto(url);
      const s = await until(page, 'the first board', (s) => s.started && s.frames > 2);
      check(element(s, 'Canvas/Gameplay/ResetButton'), 'no board');
      const text = await notice(page);
      check(/without saving/.test(text), 'notice: "' + text + '"');
      // Play goes on: the frames keep coming.
      await until(page, 'more frames', (t) => t.frames > s.frames + 10, 30);
    } finally {
      await browser.close();
    }
  });
}

// A full IndexedDB: every write is refused as over the quota. The game plays on with a warning, keeps
// the progress in memory, and what was stored before stays as it was.
test('with IndexedDB full the game plays on, warns and keeps what was stored', async () => {
  check(shared.menu, 'needs the restart case first');
  const stored = element(shared.menu, 'Canvas/MainMenu/StageLabel').text;
  let context = await persistent(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.addInitScript(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    // The notice fades after a while: the page's own record of what it said is checked.
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    await page.goto(url + '?autoplay&stages=1&frames=1000000');
    const s = await until(page, 'the bot to finish', (s) => s.bot && s.bot.finished, 600);
    check(!s.bot.failed && s.bot.won === 1, 'bot: ' + JSON.stringify(s.bot));
    await until(page, 'a copy to be tried', () => said.some((t) => /could not be saved/.test(t)), 20)
      .catch(() => { throw new Error('no warning; the page said: ' + said.slice(-5).join(' | ')); });
    await until(page, 'more frames', (t) => t.frames > s.frames + 10, 30);
  } finally {
    await context.close();
  }
  context = await persistent(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    const s = await until(page, 'the main menu', (s) => s.started && element(s, 'Canvas/MainMenu/StartButton'));
    const label = element(s, 'Canvas/MainMenu/StageLabel');
    check(label && label.text === stored, 'menu shows ' + (label && label.text) + ', stored was ' + stored);
  } finally {
    await context.close();
  }
});

// The browser takes the GL context away and gives it back: the page says so, reloads once the saves are
// copied, and the player is back where the saves say.
test('a lost GL context is announced and the game comes back with its progress', async () => {
  check(shared.menu, 'needs the restart case first');
  const stored = element(shared.menu, 'Canvas/MainMenu/StageLabel').text;
  const context = await persistent(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await until(page, 'the main menu', (s) => s.started && s.frames > 2 && element(s, 'Canvas/MainMenu/StartButton'));
    await page.evaluate(() => {
      window.pluglineLoser = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      window.pluglineLoser.loseContext();
    });
    await page.waitForTimeout(500);
    const lost = await notice(page);
    check(/graphics were lost/.test(lost), 'notice after the loss: "' + lost + '"');
    // Nothing is drawn without a context, and nothing fails either: the page stays up.
    const during = await state(page);
    check(during.started && !during.stopped, 'the game stopped while the context was gone');
    const reloaded = page.waitForNavigation({ timeout: 60000 });
    await page.evaluate(() => window.pluglineLoser.restoreContext());
    await reloaded;
    const s = await until(page, 'the game after the restore', (s) => s.started && s.frames > 2 && element(s, 'Canvas/MainMenu/StartButton'));
    const label = element(s, 'Canvas/MainMenu/StageLabel');
    check(label && label.text === stored, 'menu shows ' + (label && label.text) + ', stored was ' + stored);
  } finally {
    await context.close();
  }
});

if (screenshotDir) {
  // The first board from a fresh browser, and the main menu from the profile the cases above played in.
  test('screenshots', async () => {
    fs.mkdirSync(screenshotDir, { recursive: true });
    for (const [w, h, dpr] of [[540, 960, 1], [360, 780, 3]]) {
      const size = w * dpr + 'x' + h * dpr;
      const browser = await launch();
      try {
        const page = await browser.newPage({ viewport: { width: w, height: h }, deviceScaleFactor: dpr });
        await page.goto(url);
        await until(page, 'the first board', (s) => s.started && s.frames > 30);
        await page.screenshot({ path: path.join(screenshotDir, 'board-' + size + '.png') });
      } finally {
        await browser.close();
      }
      const context = await persistent(profile, { viewport: { width: w, height: h }, deviceScaleFactor: dpr });
      try {
        const page = context.pages()[0] || await context.newPage();
        await page.goto(url);
        await until(page, 'the main menu', (s) => s.started && s.frames > 30 && element(s, 'Canvas/MainMenu/StartButton'));
        await page.screenshot({ path: path.join(screenshotDir, 'menu-' + size + '.png') });
      } finally {
        await context.close();
      }
      console.log('  wrote ' + path.join(screenshotDir, '{board,menu}-' + size + '.png'));
    }
  });
}

(async () => {
  let passed = 0, failed = 0, server = null;
  try {
    check(fs.existsSync(path.join(buildDir, 'plugline.wasm')), 'no browser build in ' + buildDir + ' (run scripts/web.sh --build-only)');
    const started = await startServer();
    server = started.server;
    url = started.url;
    for (const c of cases) {
      if (only && !c.name.includes(only)) continue;
      try {
        await c.run();
        console.log('ok ' + c.name);
        ++passed;
      } catch (e) {
        console.log('FAILED ' + c.name + ': ' + (e && e.message ? e.message : e));
        ++failed;
      }
    }
  } catch (e) {
    console.log('FAILED setup: ' + e.message);
    ++failed;
  } finally {
    if (server) server.kill();
    fs.rmSync(outDir, { recursive: true, force: true });
  }
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
})();
