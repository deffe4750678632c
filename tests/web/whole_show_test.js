// The whole show in headless chromium at a small size, in real time: it reaches its end at pattern
// 38 with no error in the page's console and no GL error in any frame, and with ?stats the page
// prints the table of frame times per scene window at the end.
// Leans on browser.js; the site folder is the argument.
'use strict';

const assert = require('assert');
const {withBrowser, startShow, troubles} = require('./browser.js');

async function wholeShow(session) {
  const {page} = session;
  await startShow(session, 'test&stats&size=160x90', {aspect: '16:9'});
  await page.waitForFunction(() => document.body.dataset.state === 'ended' || document.body.dataset.state === 'error',
                             {timeout: 480000, polling: 1000});
  const end = await page.evaluate(() => [document.body.dataset.state, window.umbrafoldTest.frames,
                                         window.umbrafoldTest.glError]);
  console.log(`${end[1]} frames`);
  assert.deepStrictEqual(troubles(session.consoleLines), [], 'the page\'s console has errors');
  assert.strictEqual(end[0], 'ended', 'the show did not reach its end');
  assert.strictEqual(end[2], 0, 'a frame left a GL error');
  const table = session.consoleLines.filter((line) => /window \(patterns\)|^log: (0-8 eye|28\.5-38 burst|total) /.test(line));
  console.log(table.join('\n'));
  assert.strictEqual(table.length, 4, 'the frame-time table is missing a line');
}

withBrowser(process.argv[2], wholeShow, {width: 160, height: 90}).catch((error) => {
  console.error(error);
  process.exit(1);
});
