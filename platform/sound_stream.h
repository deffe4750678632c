// Inside the sound layer: the decoded stream record and the state its three parts share.
// Leans on platform/sound.h; included only by the sound_*.cpp files.
#pragma once

#include "platform/sound.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// While a device plays a stereo track at SOUND_RATE, only a window of it is held decoded: chunks of
// SOUND_CHUNK_FRAMES a little behind and several seconds ahead of the playing position and of the
// last seek's target, decoded ahead and released behind by a thread of the stream's own. Seeking
// in the file is sample-exact, so every frame reads the same however it was reached.
constexpr int64_t SOUND_CHUNK_FRAMES = 65536;

struct Decoder;

struct SoundStream {
  // Interleaved left/right at SOUND_RATE: in `mapped`, an address range reserved for the length the
  // file states and filled as decoding goes, or in `converted`, a track of another layout (or of
  // an implausible stated length) decoded and converted whole at open.
  const int16_t* samples;
  int16_t* mapped;
  size_t mapped_bytes;
  std::vector<int16_t> converted;
  // The stated length, until the decode finds the track ends earlier. Read by the audio and main
  // threads while a windowed stream's decoder may shorten it.
  std::atomic<int64_t> frames;
  // A windowed stream: which chunks are ready to read, where the device reads (unwrapped), the
  // target of the last seek (-1 before any) and whether the whole track has been asked for (then
  // nothing is released any more). The decoder changes the window under `window_lock`.
  int windowed;
  std::unique_ptr<std::atomic<uint8_t>[]> chunk_ready;
  std::atomic<int64_t> play_frame;
  std::atomic<int64_t> seek_target;
  std::atomic<int> keep_all;
  std::atomic<int> stop_decoding;
  std::thread decoder;
  // An offline stream decoded on request: its decoder, kept until the stream is closed, and the
  // frame that decoder reads next. Chunks become ready as they are asked for; no thread runs.
  Decoder* on_request;
  int64_t on_request_at;
  std::mutex window_lock;
  std::condition_variable window_changed;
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
  int silent_requested;
  int silent;  // no device: the playing stream's clock runs on wall time
  int decode_on_request;
  unsigned device;   // 0 = no device (offline or not started)
  int buffer_frames;  // frames per device buffer: the latency the clock takes off
  SoundStream* playing;
  int paused;
  int fft_active;
  int error;
  const char* stream_error_reason;  // why the last stream open failed, for a person; "" otherwise
};

extern SoundLayer sound_layer;

// The playing position of a stream as a frame inside it (wrapped or clamped to its length).
int64_t stream_position(SoundStream* stream);
// Whether a playing stream moves on as time passes (through a device or the silent clock), so
// that it is decoded as it plays, rather than only where its position is set.
int plays_in_real_time();
// Notes the frame a stream's clock reads; a normal stream ends when the clock is read at or past
// its end, as the output has played its last frame then.
void follow_stream_clock(SoundStream* stream, int64_t frame, int64_t length);

// The in-memory Ogg Vorbis decoder of sound_decode.cpp: reads of at most SOUND_READ_BYTES give
// 16-bit samples in the file's layout (0 at the end, a damaged stretch skipped); a seek is
// sample-exact and returns 0 when the frame is not in the file.
constexpr int SOUND_READ_BYTES = 65536;
long read_decoded(Decoder* decoder, char* target, long bytes);
int seek_decoder(Decoder* decoder, int64_t frame);
void close_decoder(Decoder* decoder);

// Any channel count or rate made stereo at SOUND_RATE, converted in one pass over the whole track
// (sound_convert_*.cpp); a track that decoded to nothing, or cannot be converted, comes back empty.
std::vector<int16_t> to_output_layout(std::vector<int16_t> samples, int channels, int rate);

// The window of a stream that a device plays (sound_window.cpp). start_window hands the decoder
// to the stream's thread, which closes it when stop_window has stopped the thread.
void start_window(SoundStream* stream, Decoder* decoder);
void stop_window(SoundStream* stream);
// Returns once the frames [first, end) that lie inside the stream are decoded (at once for a
// stream decoded whole).
void wait_ready(SoundStream* stream, int64_t first, int64_t end);
// Moves the window to a seek's target and waits for the frames the device and analysis read there.
void prepare_seek(SoundStream* stream, int64_t frame);
// Decodes the whole track and releases nothing of it any more.
void keep_whole_track(SoundStream* stream);
// How many of the `wanted` frames from the unwrapped position `first` on can be read now.
int64_t frames_ready(SoundStream* stream, int64_t first, int64_t wanted);

// An offline stream decoded on request (sound_window.cpp): start_on_request keeps the decoder and
// decodes nothing; decode_on_request decodes the chunks that hold [first, end), in the caller's
// thread; close_on_request closes the decoder.
void start_on_request(SoundStream* stream, Decoder* decoder);
void decode_on_request(SoundStream* stream, int64_t first, int64_t end);
void close_on_request(SoundStream* stream);

// Stops and joins a window's thread, releases the samples and the record.
void free_stream(SoundStream* stream);

// ALSA's error lines while the device is opened (sound_alsa_lines.cpp): alsa_lines_hold before
// SDL's audio starts; alsa_lines_release after the attempt writes them to stderr only when ALSA is
// the driver of the open device, so that a failed ALSA that another driver or the silent clock
// replaces leaves no lines behind.
void alsa_lines_hold();
void alsa_lines_release(int device_open);
