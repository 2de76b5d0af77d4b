// The level bot over every stage in the browser build, from a fresh install, and the same run of the
// desktop build beside it: one row per stage with both results and the simulated seconds each took.
//
//   node tests/web/bot-all.js [--build DIR] [--native BIN] [--stages K] [--size WxH] [--real-time]
//
// Both runs use fixed steps unless --real-time (the browser then plays at whatever rate it draws).
// --native defaults to build/bin/plugline; "--native none" runs the browser only. The last line is
// "browser: N of M stages won"; the exit status is 1 when the browser lost a stage or the two builds
// differ in which stages they won.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const common = require('./common');

const { root, args, option, chromium, executablePath, chromiumArgs } = common;
const buildDir = path.resolve(option('--build', path.join(root, 'build-web')));
const nativeBin = option('--native', path.join(root, 'build', 'bin', 'plugline'));
const stages = parseInt(option('--stages', '0'), 10);
const [width, height] = option('--size', '540x960').split('x').map((v) => parseInt(v, 10));
const realTime = args.includes('--real-time');

// "stage 12: 3 boards, 41.2 s simulated, won" -> { stage: 12, seconds: 41.2, won: true }
function parseStage(line) {
  const m = /^stage (\d+): \d+ boards?, ([0-9.]+) s simulated, (won|lost)/.exec(line);
  return m ? { stage: +m[1], seconds: +m[2], won: m[3] === 'won' } : null;
}

const startServer = () => common.startServer(buildDir);

// The desktop build, headless, at the same screen size.
function runNative() {
  if (nativeBin === 'none') return Promise.resolve({ results: new Map(), lines: [] });
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'plugline-bot-native-'));
  const argv = ['--headless', '--autoplay', '--instant-adverts', '--size', width + 'x' + height, '--data-dir', data];
  if (stages > 0) argv.push('--stages', String(stages));
  return new Promise((resolve) => {
    const child = spawn(nativeBin, argv, { stdio: ['ignore', 'pipe', 'inherit'], env: Object.assign({}, process.env, { DISPLAY: '' }) });
    let text = '';
    child.stdout.on('data', (chunk) => { text += chunk; });
    child.on('exit', () => {
      fs.rmSync(data, { recursive: true, force: true });
      const lines = text.split('\n').filter((l) => /^(stage \d+|bot):/.test(l));
      const results = new Map();
      for (const l of lines) { const r = parseStage(l); if (r) results.set(r.stage, r); }
      resolve({ results, lines });
    });
  });
}

async function runBrowser(url) {
  const browser = await chromium.launch({ executablePath, args: chromiumArgs });
  const results = new Map();
  const lines = [];
  try {
    const page = await browser.newPage({ viewport: { width, height } });
    page.on('console', (m) => {
      const text = m.text();
      if (!/^(stage \d+|bot):/.test(text)) return;
      lines.push(text);
      const r = parseStage(text);
      if (r) results.set(r.stage, r);
      console.log('  browser ' + text);
    });
    let query = '?autoplay&instant-adverts';
    if (stages > 0) query += '&stages=' + stages;
    if (!realTime) query += '&frames=100000000';
    await page.goto(url + query);
    // A stage takes about a minute of game time; the browser steps it several times faster than that
    // with fixed steps, and in real time as fast as the clock.
    const deadline = Date.now() + 60 * 60 * 1000;
    for (;;) {
      const s = await page.evaluate(() => (window.Module && Module.state ? Module.state() : null)).catch(() => null);
      if (s && s.bot && s.bot.finished) break;
      if (Date.now() > deadline) { lines.push('bot: the browser run did not finish within an hour'); break; }
      await page.waitForTimeout(1000);
    }
  } finally {
    await browser.close();
  }
  return { results, lines };
}

(async () => {
  const started = Date.now();
  const { server, url } = await startServer();
  let native, web;
  try {
    [native, web] = await Promise.all([runNative(), runBrowser(url)]);
  } finally {
    server.kill();
  }
  const last = Math.max(0, ...native.results.keys(), ...web.results.keys());
  const show = (r) => (r ? (r.won ? 'won' : 'LOST') + ' ' + r.seconds.toFixed(1) + ' s' : '-');
  console.log('stage | native | browser | ' + (realTime ? 'real time' : 'fixed steps') + ', ' + width + 'x' + height);
  let differ = 0, lost = 0;
  for (let i = 1; i <= last; ++i) {
    const n = native.results.get(i), w = web.results.get(i);
    const differs = nativeBin !== 'none' && (!n || !w || n.won !== w.won);
    if (differs) ++differ;
    if (!w || !w.won) ++lost;
    console.log(i + ' | ' + show(n) + ' | ' + show(w) + (differs ? ' | differs' : ''));
  }
  for (const l of native.lines.filter((l) => l.startsWith('bot:'))) console.log('native ' + l);
  for (const l of web.lines.filter((l) => l.startsWith('bot:'))) console.log('browser ' + l);
  const won = [...web.results.values()].filter((r) => r.won).length;
  console.log('wall ' + Math.round((Date.now() - started) / 1000) + ' s');
  console.log('browser: ' + won + ' of ' + last + ' stages won' + (nativeBin !== 'none' ? ', ' + differ + ' differ from native' : ''));
  process.exit(lost > 0 || differ > 0 ? 1 : 0);
})().catch((e) => {
  console.log('bot-all: ' + e.message);
  process.exit(2);
});
