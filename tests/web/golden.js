// The browser tests' view of the golden frames: which frame of a render's grid a moment is, and
// the canvas read back in the page compared with tests/golden/<name>.png there.
// Leans on the page's test hook (web/show.js) and on the browser's own PNG decoder.
'use strict';

const fs = require('fs');
const path = require('path');

const GOLDEN_DIR = path.join(__dirname, '..', 'golden');
const SOUND_RATE = 44100;
const FPS = 60;
const BPM = 130;

// The render grid's arithmetic, as the offline renderer does it: frame n shows sample
// round(44100 n / 60), and demo time comes from the whole milliseconds of that sample, in floats.
function frameSample(frame) { return Math.floor((2 * SOUND_RATE * frame + FPS) / (2 * FPS)); }
function sampleDemoTime(sample) {
  const ms = Math.floor(sample * 1000 / SOUND_RATE);
  return Math.fround(ms / 60000 * BPM * 0.0625);
}
function firstFrameAt(pattern) {
  let frame = Math.floor(pattern * 16 / BPM * 60 * FPS);
  while (frame > 0 && sampleDemoTime(frameSample(frame - 1)) >= pattern) frame--;
  while (sampleDemoTime(frameSample(frame)) < pattern) frame++;
  return frame;
}

// Holds the show at the moment, waits for the frame drawn there and compares it with the golden
// picture in the page: per pixel the largest channel difference.
async function compareMoment(page, name, pattern, levels) {
  const frame = firstFrameAt(pattern);
  await page.evaluate((frame, sample) => window.umbrafoldTest.hold(frame, sample), frame, frameSample(frame));
  await page.waitForFunction(() => window.umbrafoldTest.captured !== null);
  const png = fs.readFileSync(path.join(GOLDEN_DIR, name + '.png')).toString('base64');
  return page.evaluate(async (png, levels) => {
    const captured = window.umbrafoldTest.captured;
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    if (bitmap.width !== captured.width || bitmap.height !== captured.height)
      return {error: `golden ${bitmap.width}x${bitmap.height}, canvas ${captured.width}x${captured.height}`};
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const golden = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const {width, height, pixels} = captured;
    let over = 0, largest = 0;
    for (let y = 0; y < height; y++) {
      // The read-back starts at the bottom row.
      const row = (height - 1 - y) * width * 4;
      for (let x = 0; x < width; x++) {
        let difference = 0;
        for (let c = 0; c < 3; c++)
          difference = Math.max(difference, Math.abs(pixels[row + x * 4 + c] - golden[(y * width + x) * 4 + c]));
        if (difference > levels) over++;
        largest = Math.max(largest, difference);
      }
    }
    return {share: over / (width * height), largest, demoTime: captured.demoTime};
  }, png, levels);
}

module.exports = {compareMoment, firstFrameAt, frameSample, sampleDemoTime};
