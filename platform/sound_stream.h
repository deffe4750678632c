// Inside the sound layer: the decoded stream record and the state its three parts share.
// Leans on platform/sound.h; included only by the sound_*.cpp files.
#pragma once

#include "platform/sound.h"

#include <string>
#include <vector>

struct SoundStream {
  std::vector<int16_t> samples;  // interleaved left/right
  int64_t frames;
  int loop;
  SoundStreamCallback end_callback;
  void* end_user;
  SoundStreamCallback sync_callback;
  void* sync_user;
  std::vector<std::string> tag_names;
  std::vector<std::string> tag_values;
  // The clock counts frames without wrapping at a loop's end; the device lock guards it while a
  // device plays the stream.
  int64_t cursor;         // next frame to hand to the device
  int64_t base_frame;     // frame audible at base_ms
  double base_ms;
  int base_valid;         // 0 until the device takes data after a start, seek or pause
  int64_t last_reported;  // the clock never reads below this while playing
  int ended;              // a normal stream has handed over its last frame
};

struct SoundLayer {
  int started;
  int offline_requested;
  int offline;
  unsigned device;   // 0 = no device (offline or not started)
  int buffer_frames;  // frames per device buffer: the latency the clock takes off
  SoundStream* playing;
  int paused;
  int fft_active;
  int error;
};

extern SoundLayer sound_layer;

// The playing position of a stream as a frame inside it (wrapped or clamped to its length).
int64_t stream_position(SoundStream* stream);
