// Inside the sound layer: the decoded stream record and the state its three parts share.
// Leans on platform/sound.h; included only by the sound_*.cpp files.
#pragma once

#include "platform/sound.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SoundStream {
  // Interleaved left/right at SOUND_RATE: in `mapped`, an address range reserved for the length the
  // file states and filled as decoding goes, or in `converted`, a track of another layout (or of
  // an implausible stated length) decoded and converted whole at open.
  const int16_t* samples;
  int16_t* mapped;
  size_t mapped_bytes;
  std::vector<int16_t> converted;
  // A stream opened while a device plays goes on decoding on a thread of its own after open has
  // returned. `frames` is the stated length until that ends, then the length decoded; `decoded`
  // frames are ready to read. Read by the audio and main threads while the decoder writes them.
  std::atomic<int64_t> frames;
  std::atomic<int64_t> decoded;
  std::atomic<int> decoding;
  std::atomic<int> stop_decoding;
  std::thread decoder;
  std::mutex progress_lock;
  std::condition_variable progress;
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
// Returns once `frame` frames are decoded or decoding has ended (at once for a stream decoded whole).
void wait_decoded(SoundStream* stream, int64_t frame);
// How many of the `wanted` frames from `first` on can be read now: all of them once decoding has
// ended, else those the decoder has finished.
int64_t frames_ready(SoundStream* stream, int64_t first, int64_t wanted);
// Stops and joins a decoding thread, releases the samples and the record.
void free_stream(SoundStream* stream);
