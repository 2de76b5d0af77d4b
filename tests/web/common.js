// What the browser scripts share: their command line, where playwright-core and Chromium are, and the
// local server for a web build.
'use strict';
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);

// The value after `name` on the command line, or `fallback`.
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

const modules = process.env.PLUGLINE_WEB_NODE_MODULES || path.join(os.homedir(), '.cache', 'plugline-web', 'node', 'node_modules');
const { chromium } = require(path.join(modules, 'playwright-core'));
const executablePath = process.env.PLUGLINE_CHROMIUM || '/usr/bin/chromium';
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'];

// Serves `buildDir` on a free port of 127.0.0.1; resolves to { server, url }.
function startServer(buildDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'scripts', 'web_serve.py'), '--dir', buildDir, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

module.exports = { root, args, option, chromium, executablePath, chromiumArgs, startServer };
