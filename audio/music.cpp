// Music playback and the demo clock: the stream's position in milliseconds becomes patterns.
// Leans on platform/sound.h, on the file helpers and fatal errors of core/, and on the spectrum.
#include "audio/music.h"

#include "audio/spectrum.h"
#include "core/errors.h"
#include "core/files.h"
#include "platform/clock.h"
#include "platform/sound.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The clock's one state: what is playing, at which tempo, and whether the developer pause holds it.
struct MusicState {
  float bpm = SHOW_BPM;
  SoundStream* stream = nullptr;
  int channel = -1;
  float frozen_time = 0;
};

MusicState music;

constexpr float REQUIRED_VERSION = 3.74f;
constexpr int MAX_CHANNELS = 32;
constexpr int PAUSED_SLEEP_MS = 100;
// The stream mode words the show was tuned with. Bit 0x2 asks for a looping stream; the other
// bits (16-bit signed sound, data in memory, accurate seeking) are what the sound layer always does.
constexpr int MODE_LOOP = 0x28002;
constexpr int MODE_NORMAL = 0x28130;
constexpr int MODE_LOOP_BIT = 0x2;

int stream_mode(int mode) { return (mode & MODE_LOOP_BIT) ? SOUND_STREAM_LOOP : SOUND_STREAM_NORMAL; }

}  // namespace

float music_tempo() { return music.bpm; }

SoundStream* music_sound_stream() { return music.stream; }

int music_channel() { return music.channel; }

float music_frozen_time() { return music.frozen_time; }

void music_freeze(float t) { music.frozen_time = t; }

int music_init(float tempo, int silent) {
  spectrum_clear();
  music.bpm = tempo;
  if (sound_version() < REQUIRED_VERSION) fatal_error("FMOD: Wrong DLL version!");
  sound_set_silent(silent);
  // A failed start leaves the layer closed. A machine without a working sound device still shows
  // the show, in silence on the wall clock, with one line on stderr and no box to dismiss.
  if (!sound_init(MAX_CHANNELS)) {
    fprintf(stderr, "%s: %s (%s); the show plays without sound\n", WINDOW_CAPTION, fmod_error_text(sound_error()),
            sound_device_error());
    silent = 1;
    sound_set_silent(1);
    sound_init(MAX_CHANNELS);
  }
  sound_fft_set_active(1);
  return silent ? 1 : 0;
}

int music_load(const char* path, float tempo, int loop, int silent, MusicEndCallback on_end) {
  silent = music_init(tempo, silent);
  long size = 0;
  char* data = load_file_measured(path, &size);
  // The sound layer keeps a copy of the bytes it decodes from, so ours are not needed once it is open.
  music.stream = sound_stream_open(data, static_cast<int>(size), stream_mode(loop ? MODE_LOOP : MODE_NORMAL));
  free(data);
  // A broken file would otherwise give a silent show that never reaches its end; the message names
  // the file, since the library's text alone does not say which one, and what is wrong with it.
  if (!music.stream) fatal_errorf("%s: %s (%s)", path, fmod_error_text(sound_error()), sound_stream_error_reason());
  if (on_end) {
    sound_stream_set_end_callback(music.stream, on_end, nullptr);
    sound_stream_set_sync_callback(music.stream, on_end, nullptr);
  }
  if (music.channel < 0) music.channel = sound_stream_play(music.stream, 1);
  spectrum_update();
  return silent;
}

void music_play() { sound_set_paused(music.channel, 0); }

int music_open(const char* path, float tempo, int loop, int silent, MusicEndCallback on_end) {
  silent = music_load(path, tempo, loop, silent, on_end);
  music_play();
  return silent;
}

float demo_time() {
  if (music.frozen_time == 0) return ms_to_demo_time(sound_stream_get_time(music.stream));
  sleep_ms(PAUSED_SLEEP_MS);
  sound_stream_set_time(music.stream, demo_time_to_ms(music.frozen_time));
  return music.frozen_time;
}

void music_seek(float t) { sound_stream_set_time(music.stream, demo_time_to_ms(t)); }

void music_close() {
  sound_stream_close(music.stream);
  music.stream = nullptr;
  music.channel = -1;
  sound_close();
}

float ms_to_demo_time(int ms) { return static_cast<float>(ms / 60000.0 * music.bpm * 0.0625); }

// The first whole millisecond at or after t: a seek to a pattern's start must land in that pattern,
// not on the last row of the one before, or Page Up pressed right after it steps back two.
int demo_time_to_ms(float t) {
  int ms = static_cast<int>(std::ceil(16.0 * t / music.bpm * 60000.0 - 1e-6));
  while (ms_to_demo_time(ms) < t) ++ms;
  return ms;
}

int demo_row(float t) { return static_cast<int>(std::floor(std::fmod(static_cast<double>(t), 1.0) * ROWS_PER_PATTERN)); }
