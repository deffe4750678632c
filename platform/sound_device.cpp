// Playing a stream through the output device, and the stream clock that the show runs on; without
// a device (silent mode) the clock runs on wall time alone.
// Leans on SDL2 audio (its callback thread and device lock) and on platform/clock.h for wall time.
#include "platform/sound_stream.h"

#include "platform/clock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

SoundLayer sound_layer = {};

namespace {

char device_error[256];

constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr double HANDOVER_RESYNC_MS = 20.0;
constexpr double HANDOVER_FOLLOW = 0.1;

// Holds off the audio thread while the main thread reads or moves a clock.
struct DeviceLock {
  DeviceLock() {
    if (sound_layer.device) SDL_LockAudioDevice(sound_layer.device);
  }
  ~DeviceLock() {
    if (sound_layer.device) SDL_UnlockAudioDevice(sound_layer.device);
  }
};

void copy_loop(SoundStream* stream, int16_t* out, int frames) {
  int64_t length = stream->frames.load(std::memory_order_acquire);
  int64_t frame = stream->cursor % length;
  while (frames > 0) {
    int run = static_cast<int>(std::min<int64_t>(frames, length - frame));
    memcpy(out, stream->samples + frame * 2, run * 4);
    out += run * 2;
    frames -= run;
    frame = 0;
  }
}

// The end callback runs once, on this (the audio) thread, when the last frame has been handed over.
void copy_normal(SoundStream* stream, int16_t* out, int frames) {
  int64_t left = std::max<int64_t>(0, stream->frames.load(std::memory_order_acquire) - stream->cursor);
  int run = static_cast<int>(std::min<int64_t>(frames, left));
  if (run > 0) memcpy(out, stream->samples + stream->cursor * 2, run * 4);
  memset(out + run * 2, 0, (frames - run) * 4);
  if (run == left && !stream->ended) {
    stream->ended = 1;
    if (stream->end_callback) stream->end_callback(stream, nullptr, 0, stream->end_user);
  }
}

// The device asks for buffers at its own steady pace, but the thread that serves it wakes with
// scheduling jitter of several milliseconds. The hand-over time therefore follows the predicted
// pace and leans only a tenth of the way towards each measured wake-up; a wake-up far off the
// prediction (a seek, a stall, the first buffer) restarts from the measurement.
double handover_time(const SoundStream* stream, int frames) {
  double now = clock_ms();
  if (!stream->base_valid) return now;
  double expected = stream->base_ms + frames * 1000.0 / SOUND_RATE;
  double error = now - expected;
  if (std::fabs(error) > HANDOVER_RESYNC_MS) return now;
  return expected + HANDOVER_FOLLOW * error;
}

// The audio thread; SDL holds the device lock around it.
void fill_device_buffer(void*, Uint8* out, int bytes) {
  SoundStream* stream = sound_layer.playing;
  int frames = bytes / 4;
  if (!stream) {
    memset(out, 0, bytes);
    return;
  }
  // Only a starved decoder leaves frames unready here: they go out as silence, and the clock
  // waits for them rather than run over music that was never heard.
  int ready = static_cast<int>(frames_ready(stream, stream->cursor, frames));
  int16_t* samples = reinterpret_cast<int16_t*>(out);
  if (stream->loop) copy_loop(stream, samples, ready);
  else copy_normal(stream, samples, ready);
  memset(samples + ready * 2, 0, (frames - ready) * 4);
  // Frames after a normal stream's end count too, so the clock keeps running into the end.
  stream->cursor += ready;
  stream->play_frame.store(stream->cursor, std::memory_order_release);
  stream->base_frame = stream->cursor - sound_layer.buffer_frames;
  stream->base_ms = handover_time(stream, ready);
  stream->base_valid = 1;
}

int running(SoundStream* stream) {
  return sound_layer.device && sound_layer.playing == stream && !sound_layer.paused && stream->base_valid;
}

int running_silently(SoundStream* stream) {
  return sound_layer.silent && sound_layer.playing == stream && !sound_layer.paused && stream->base_valid;
}

// After a start, seek or pause the clock stands until a device takes data; the silent clock has
// no device to wait for and runs on from now.
void restart_clock(SoundStream* stream) {
  stream->base_valid = sound_layer.silent;
  stream->base_ms = clock_ms();
}

// Unwrapped clock in frames; call under the device lock.
int64_t clock_frame(SoundStream* stream) {
  int64_t frame = stream->base_frame;
  if (running(stream)) {
    double elapsed = (clock_ms() - stream->base_ms) * SOUND_RATE / 1000.0;
    frame += static_cast<int64_t>(std::clamp(elapsed, 0.0, static_cast<double>(sound_layer.buffer_frames)));
  } else if (running_silently(stream)) {
    frame += static_cast<int64_t>(std::max(0.0, (clock_ms() - stream->base_ms) * SOUND_RATE / 1000.0));
  }
  frame = std::max(frame, stream->last_reported);
  stream->last_reported = frame;
  return frame;
}

int device_failed() {
  snprintf(device_error, sizeof device_error, "%s", SDL_GetError());
  return 0;
}

int open_device() {
  device_error[0] = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return device_failed();
  SDL_AudioSpec wanted = {};
  wanted.freq = SOUND_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = DEVICE_BUFFER_FRAMES;
  wanted.callback = fill_device_buffer;
  SDL_AudioSpec obtained;
  sound_layer.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (!sound_layer.device) return device_failed();
  sound_layer.buffer_frames = obtained.samples;
  return 1;
}

}  // namespace

const char* sound_device_error() { return device_error; }

int plays_in_real_time() { return sound_layer.device || sound_layer.silent; }

int sound_init(int) {
  if (sound_layer.started) sound_close();
  sound_layer.offline = sound_layer.offline_requested;
  sound_layer.silent = !sound_layer.offline && sound_layer.silent_requested;
  if (!sound_layer.offline && !sound_layer.silent) {
    alsa_lines_hold();
    int opened = open_device();
    if (!opened) sound_close();
    alsa_lines_release(opened);
    if (!opened) {
      sound_layer.error = SOUND_ERROR_INIT;
      return 0;
    }
  }
  sound_layer.started = 1;
  sound_layer.error = SOUND_ERROR_NONE;
  return 1;
}

void sound_close() {
  if (sound_layer.device) SDL_CloseAudioDevice(sound_layer.device);
  if (!sound_layer.offline && !sound_layer.silent && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sound_layer.device = 0;
  sound_layer.silent = 0;
  sound_layer.playing = nullptr;
  sound_layer.started = 0;
}

void sound_stream_close(SoundStream* stream) {
  if (!stream) return;
  {
    DeviceLock lock;
    if (sound_layer.playing == stream) sound_layer.playing = nullptr;
  }
  free_stream(stream);
}

int sound_stream_play(SoundStream* stream, int paused) {
  if (!sound_layer.started || !stream) return -1;
  {
    DeviceLock lock;
    sound_layer.playing = stream;
    sound_layer.paused = paused;
    restart_clock(stream);
  }
  if (sound_layer.device) SDL_PauseAudioDevice(sound_layer.device, paused);
  return 0;
}

void sound_set_paused(int channel, int paused) {
  SoundStream* stream = sound_layer.playing;
  if (channel != 0 || !stream) return;
  {
    DeviceLock lock;
    // A paused clock stands where it was read last; it runs again once the device takes data.
    stream->base_frame = clock_frame(stream);
    sound_layer.paused = paused;
    restart_clock(stream);
  }
  if (sound_layer.device) SDL_PauseAudioDevice(sound_layer.device, paused);
}

int64_t stream_position(SoundStream* stream) {
  int64_t frame;
  {
    DeviceLock lock;
    frame = clock_frame(stream);
  }
  int64_t length = stream->frames.load(std::memory_order_acquire);
  if (sound_layer.silent && sound_layer.playing == stream) follow_stream_clock(stream, frame, length);
  return stream->loop ? frame % length : std::min(frame, length);
}

void sound_stream_set_frame(SoundStream* stream, int64_t frame) {
  if (!stream) return;
  // The position must be decoded before the device and the analysis read there.
  prepare_seek(stream, std::clamp<int64_t>(frame, 0, stream->frames.load(std::memory_order_acquire)));
  frame = std::clamp<int64_t>(frame, 0, stream->frames.load(std::memory_order_acquire));
  DeviceLock lock;
  stream->cursor = frame;
  stream->play_frame.store(frame, std::memory_order_release);
  stream->base_frame = frame;
  stream->last_reported = frame;
  stream->ended = 0;
  restart_clock(stream);
}
