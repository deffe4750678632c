// The setup page's script: the loading bar, the choices made into the program's options, the Run
// click that starts the sound and the show, the messages, the end; with ?test, the test hook.
// Leans on umbrafold.js (emscripten's loader), which reads the Module record below.
'use strict';

const page = {
  setup: document.getElementById('setup'),
  stage: document.getElementById('stage'),
  canvas: document.getElementById('canvas'),
  run: document.getElementById('run'),
  status: document.getElementById('status'),
  bar: document.getElementById('loading-bar'),
  message: document.getElementById('message'),
  end: document.getElementById('end'),
  params: new URLSearchParams(location.search),
};

function setState(state) { document.body.dataset.state = state; }

function showMessage(isError, text) {
  page.message.textContent = text;
  page.message.className = isError ? 'error' : '';
  page.message.style.display = 'block';
  if (isError) setState('error');
}

// The shape of a screen of square pixels decides the aspect the list stands on, as the desktop
// dialog does for its desktop line.
function nearestAspect(width, height) {
  const shape = width / height;
  const aspects = [['4:3', 4 / 3], ['16:10', 16 / 10], ['16:9', 16 / 9]];
  let best = aspects[0];
  for (const aspect of aspects) if (Math.abs(aspect[1] - shape) < Math.abs(best[1] - shape)) best = aspect;
  return shape > 16 / 9 ? '16:9' : best[0];
}

function screenSize() {
  const ratio = window.devicePixelRatio || 1;
  return [Math.round(screen.width * ratio), Math.round(screen.height * ratio)];
}

function pageSize() {
  const ratio = window.devicePixelRatio || 1;
  return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
}

function chosenSize() {
  const size = page.params.get('size');
  if (size && /^\d+x\d+$/.test(size)) return size.split('x').map(Number);
  return document.querySelector('input[name=size]:checked').value === 'screen' ? screenSize() : pageSize();
}

function hasWebGl2() { return !!document.createElement('canvas').getContext('webgl2'); }

function options(width, height) {
  const args = ['--no-dialog', '--mode', 'desktop', '--aspect', document.getElementById('aspect').value];
  args.push(document.getElementById('fullscreen').checked ? '--fullscreen' : '--windowed');
  if (document.getElementById('loop').checked) args.push('--loop');
  if (document.getElementById('antialias').checked) args.push('--aa');
  // A rehearsal (and a test) may start inside the show, as --from does on the desktop.
  const from = page.params.get('from');
  if (from && /^\d+(\.\d+)?$/.test(from)) args.push('--from', from);
  if (page.params.has('stats')) args.push('--stats');
  return args;
}

// The click is the gesture a browser asks before it plays sound or goes full screen.
function run() {
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (AudioContext) {
    Module.audioContext = new AudioContext();
    Module.audioContext.resume();
  }
  const [width, height] = chosenSize();
  Module.showWidth = width;
  Module.showHeight = height;
  const args = options(width, height);
  page.setup.style.display = 'none';
  page.stage.style.display = 'block';
  if (document.getElementById('fullscreen').checked && page.stage.requestFullscreen)
    page.stage.requestFullscreen().catch(() => {});
  page.canvas.focus();
  setState('running');
  Module.showOptions = args;
  Module.runAt = performance.now();
  Module.callMain(args);
}

var Module = {
  canvas: page.canvas,
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  showMessage,
  setStatus(text) {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) page.bar.style.width = (100 * progress[1] / progress[2]) + '%';
    if (text) page.status.textContent = text;
  },
  onRuntimeInitialized() {
    page.bar.style.width = '100%';
    page.status.textContent = 'Ready.';
    if (!hasWebGl2()) {
      showMessage(true, 'This browser cannot show the show: it has no WebGL 2 (or it is switched off).');
      return;
    }
    page.run.disabled = false;
    setState('ready');
  },
  onAbort(what) { showMessage(true, 'The show stopped: ' + what); },
  noWebGl2() { showMessage(true, 'This browser cannot show the show: it has no WebGL 2 (or it is switched off).'); },
  // The show's end at pattern 38 or by Escape (status 0), or a fatal error's, whose message stands.
  onShowEnd(status) {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    if (status !== 0) {
      setState('error');
      return;
    }
    page.end.style.display = 'block';
    setState('ended');
  },
};


page.run.addEventListener('click', run);
document.getElementById('screen-size').textContent = screenSize().join(' x ');
document.getElementById('aspect').value = nearestAspect(...screenSize());
setState('loading');

// ?test: a browser test holds the show at a frame of the render grid and reads the canvas back
// inside the frame (the browser clears it after each composite), with the GL error the frame left.
if (page.params.has('test')) {
  const test = {frames: 0, glError: 0, capture: null, captured: null, held: false, firstFrameMs: 0};
  window.umbrafoldTest = test;
  Module.onPresent = (gl) => {
    test.frames++;
    // From the Run click to the first frame of the music's time.
    if (!test.firstFrameMs && Module.ccall('umbrafold_test_demo_time', 'number', [], []) > 0)
      test.firstFrameMs = performance.now() - Module.runAt;
    const error = gl.getError();
    if (error && !test.glError) test.glError = error;
    if (!test.capture) return;
    const width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
    const pixels = new Uint8Array(width * height * 4);
    const bound = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, bound);
    test.captured = {width, height, demoTime: test.capture.demoTime, pixels: Array.from(pixels)};
    test.capture = null;
  };
  // The next frame drawn is the render grid's frame: the music paused at its sample.
  test.hold = (frame, sample) => {
    Module.ccall('umbrafold_test_hold', null, ['number', 'number'], [frame, sample]);
    test.held = true;
    test.captured = null;
    test.capture = {demoTime: Module.ccall('umbrafold_test_demo_time', 'number', [], [])};
  };
  test.release = () => {
    Module.ccall('umbrafold_test_release', null, [], []);
    test.held = false;
  };
  // A frame taken now, with the music time it shows.
  test.grab = () => {
    test.captured = null;
    test.capture = {demoTime: Module.ccall('umbrafold_test_demo_time', 'number', [], [])};
  };
  test.demoTime = () => Module.ccall('umbrafold_test_demo_time', 'number', [], []);
}
