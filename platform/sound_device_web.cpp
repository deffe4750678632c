// Playing a stream through Web Audio in a web page, and the stream clock the show runs on: the
// audio context's output clock, as the desktop's is the device's; without audio (silent mode) the
// clock runs on wall time alone.
// Leans on the page's AudioContext (made or resumed by the click that starts the show) and on
// platform/clock.h for wall time.
#include "platform/sound_stream.h"

#include "platform/clock.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

SoundLayer sound_layer = {};

namespace {

char device_error[256];

// The context the page made in the click that starts the show, or one made now (a page without
// that click may find it suspended until the user acts: the clock then stands).
EM_JS(int, web_audio_open, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Module.audioContext && Context) {
    try {
      Module.audioContext = new Context();
    } catch (error) {
      console.error('AudioContext: ' + error);
    }
  }
  if (!Module.audioContext) return 0;
  if (Module.audioContext.state === 'suspended') Module.audioContext.resume();
  Module.webSound = {context: Module.audioContext, buffer: null, source: null, started: 0};
  return 1;
});

EM_JS(void, web_audio_close, (), {
  var sound = Module.webSound;
  if (!sound) return;
  if (sound.source) sound.source.stop();
  Module.webSound = null;
});

// The decoded track becomes the page's audio buffer: planar floats, resampled by the browser to
// its output rate where that differs.
EM_JS(void, web_audio_set_track, (const int16_t* samples, int frames, int rate), {
  var sound = Module.webSound;
  if (sound.source) sound.source.stop();
  sound.source = null;
  var buffer = sound.context.createBuffer(2, frames, rate);
  var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
  var at = samples >> 1;
  for (var i = 0; i < frames; i++) {
    left[i] = HEAP16[at + 2 * i] / 32768;
    right[i] = HEAP16[at + 2 * i + 1] / 32768;
  }
  sound.buffer = buffer;
});

// The sample the output plays now, in the context's seconds: its output timestamp moved on by the
// time since it was taken, else the context's time less the output's latency. A context that is
// not running (suspended by the page, or waiting for the user) stands still.
EM_JS(double, web_audio_heard_time, (), {
  var context = Module.webSound.context;
  if (context.state === 'running' && context.getOutputTimestamp) {
    var stamp = context.getOutputTimestamp();
    if (stamp.contextTime > 0) return stamp.contextTime + Math.max(0, performance.now() - stamp.performanceTime) / 1000;
  }
  return context.currentTime - (context.outputLatency || context.baseLatency || 0);
});

// Plays the track from `seconds` into it now; returns the context time it starts at.
EM_JS(double, web_audio_start, (double seconds, int loop), {
  var sound = Module.webSound;
  if (sound.source) sound.source.stop();
  var source = sound.context.createBufferSource();
  source.buffer = sound.buffer;
  source.loop = loop != 0;
  source.connect(sound.context.destination);
  var now = sound.context.currentTime;
  source.start(now, Math.min(seconds, sound.buffer.duration));
  sound.source = source;
  return now;
});

EM_JS(void, web_audio_stop, (), {
  var sound = Module.webSound;
  if (sound.source) sound.source.stop();
  sound.source = null;
});

int running(SoundStream* stream) {
  return (sound_layer.device || sound_layer.silent) && sound_layer.playing == stream && !sound_layer.paused &&
         stream->base_valid;
}

// Starts the output at the stream's base frame; until the output plays it the clock stands there.
void restart_clock(SoundStream* stream) {
  stream->base_ms = clock_ms();
  stream->base_valid = 1;
  if (!sound_layer.device || sound_layer.playing != stream || sound_layer.paused) return;
  int64_t length = stream->frames.load();
  int64_t from = stream->loop ? stream->base_frame % length : std::min(stream->base_frame, length);
  stream->base_ms = web_audio_start(static_cast<double>(from) / SOUND_RATE, stream->loop) * 1000.0;
}

// Unwrapped clock in frames: the output's heard time for Web Audio, the wall clock when silent.
int64_t clock_frame(SoundStream* stream) {
  int64_t frame = stream->base_frame;
  if (running(stream)) {
    double now = sound_layer.device ? web_audio_heard_time() * 1000.0 : clock_ms();
    frame += static_cast<int64_t>(std::max(0.0, (now - stream->base_ms) * SOUND_RATE / 1000.0));
  }
  frame = std::max(frame, stream->last_reported);
  stream->last_reported = frame;
  return frame;
}

}  // namespace

const char* sound_device_error() { return device_error; }

// The page's one thread cannot decode beside the playback: the whole track is decoded at open.
int plays_in_real_time() { return 0; }

int sound_init(int) {
  if (sound_layer.started) sound_close();
  sound_layer.offline = sound_layer.offline_requested;
  sound_layer.silent = !sound_layer.offline && sound_layer.silent_requested;
  device_error[0] = 0;
  if (!sound_layer.offline && !sound_layer.silent) {
    if (!web_audio_open()) {
      snprintf(device_error, sizeof device_error, "this browser has no Web Audio");
      sound_layer.error = SOUND_ERROR_INIT;
      return 0;
    }
    sound_layer.device = 1;
  }
  sound_layer.started = 1;
  sound_layer.error = SOUND_ERROR_NONE;
  return 1;
}

void sound_close() {
  if (sound_layer.device) web_audio_close();
  sound_layer.device = 0;
  sound_layer.silent = 0;
  sound_layer.playing = nullptr;
  sound_layer.started = 0;
}

void sound_stream_close(SoundStream* stream) {
  if (!stream) return;
  if (sound_layer.playing == stream) {
    if (sound_layer.device) web_audio_stop();
    sound_layer.playing = nullptr;
  }
  free_stream(stream);
}

int sound_stream_play(SoundStream* stream, int paused) {
  if (!sound_layer.started || !stream) return -1;
  if (sound_layer.device) web_audio_set_track(stream->samples, static_cast<int>(stream->frames.load()), SOUND_RATE);
  sound_layer.playing = stream;
  sound_layer.paused = paused;
  stream->base_frame = stream->cursor;
  restart_clock(stream);
  return 0;
}

void sound_set_paused(int channel, int paused) {
  SoundStream* stream = sound_layer.playing;
  if (channel != 0 || !stream) return;
  // A paused clock stands where it was read last.
  stream->base_frame = clock_frame(stream);
  sound_layer.paused = paused;
  if (paused && sound_layer.device) web_audio_stop();
  restart_clock(stream);
}

int64_t stream_position(SoundStream* stream) {
  int64_t frame = clock_frame(stream);
  int64_t length = stream->frames.load(std::memory_order_acquire);
  if (sound_layer.playing == stream && !sound_layer.offline) follow_stream_clock(stream, frame, length);
  return stream->loop ? frame % length : std::min(frame, length);
}

void sound_stream_set_frame(SoundStream* stream, int64_t frame) {
  if (!stream) return;
  prepare_seek(stream, std::clamp<int64_t>(frame, 0, stream->frames.load(std::memory_order_acquire)));
  frame = std::clamp<int64_t>(frame, 0, stream->frames.load(std::memory_order_acquire));
  stream->cursor = frame;
  stream->play_frame.store(frame, std::memory_order_release);
  stream->base_frame = frame;
  stream->last_reported = frame;
  stream->ended = 0;
  restart_clock(stream);
}
