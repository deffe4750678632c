// What every browser test needs: the site served on 127.0.0.1, Debian's chromium headless on
// SwiftShader, the page's console kept, and everything closed again on every path.
// Leans on puppeteer-core (pinned in package.json) and python3's http.server.
'use strict';

const {spawn} = require('child_process');
const net = require('net');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Every wait is for a signal of the page; this only bounds a page that never gives it.
const SIGNAL_TIMEOUT_MS = 180000;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function waitForServer(port) {
  for (;;) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function serve(site) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, String(port)],
                       {stdio: 'ignore'});
  await waitForServer(port);
  return {server, url: `http://127.0.0.1:${port}/`};
}

// Runs body(session) with a fresh browser on the served site; the page's console is printed when
// the body fails, and the browser and the server end whatever happens.
async function withBrowser(site, body, {width = 320, height = 180, args = []} = {}) {
  const {server, url} = await serve(path.resolve(site));
  const consoleLines = [];
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
             `--window-size=${width},${height}`, ...args],
      defaultViewport: {width, height, deviceScaleFactor: 1},
      // A page's own wait may be long (the whole show); the tests bound it themselves.
      protocolTimeout: 0,
    });
    const page = await browser.newPage();
    page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
    page.setDefaultTimeout(SIGNAL_TIMEOUT_MS);
    await body({page, url, consoleLines});
  } catch (error) {
    console.error('The page\'s console:\n  ' + consoleLines.join('\n  '));
    throw error;
  } finally {
    if (browser) await browser.close();
    server.kill();
  }
}

// The setup page loaded with `query`, its choices set, and Run clicked: resolves once the show's
// first frames are drawn.
async function startShow(session, query, choices = {}) {
  const {page, url} = session;
  await page.goto(url + 'index.html?' + query);
  await page.waitForFunction(() => document.body.dataset.state === 'ready' || document.body.dataset.state === 'error');
  if (await page.evaluate(() => document.body.dataset.state) === 'error')
    throw new Error('the page did not get ready: ' + await page.evaluate(() => document.getElementById('message').textContent));
  await page.evaluate((choices) => {
    document.getElementById('fullscreen').checked = !!choices.fullscreen;
    document.getElementById('loop').checked = !!choices.loop;
    document.getElementById('antialias').checked = !!choices.antialias;
    if (choices.aspect) document.getElementById('aspect').value = choices.aspect;
  }, choices);
  await page.click('#run');
  await page.waitForFunction(() => document.body.dataset.state !== 'ready');
}

// Console lines that say something went wrong: errors, and the program's own stderr lines (the
// page's log carries them as warnings).
function troubles(consoleLines) {
  return consoleLines.filter((line) => /^(error|pageerror|warn)/.test(line));
}

module.exports = {withBrowser, startShow, troubles, SIGNAL_TIMEOUT_MS};
