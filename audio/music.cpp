// Music playback and the demo clock: the stream's position in milliseconds becomes patterns.
// Leans on platform/sound.h, on the file helpers and fatal errors of core/, and on the spectrum.
#include "audio/music.h"

#include "audio/spectrum.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "core/files.h"
#include "platform/clock.h"
#include "platform/sound.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

float music_bpm = 130.0f;
SoundStream* music_stream = nullptr;
int music_channel = -1;
float frozen_time = 0;

namespace {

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

void music_init(float tempo) {
  spectrum_clear();
  music_bpm = tempo;
  if (sound_version() < REQUIRED_VERSION) fatal_error("FMOD: Wrong DLL version!");
  sound_set_silent(no_sound);
  // A failed start leaves the layer closed. A machine without a working sound device still shows
  // the show, in silence on the wall clock, with one line on stderr and no box to dismiss.
  if (!sound_init(MAX_CHANNELS)) {
    fprintf(stderr, "%s: %s (%s); the show plays without sound\n", WINDOW_CAPTION, fmod_error_text(sound_error()),
            sound_device_error());
    no_sound = 1;
    sound_set_silent(1);
    sound_init(MAX_CHANNELS);
  }
  sound_fft_set_active(1);
}

int music_open(const char* path, float tempo, int loop, MusicEndCallback on_end) {
  music_init(tempo);
  long size = 0;
  char* data = load_file_measured(path, &size);
  // The sound layer keeps a copy of the bytes it decodes from, so ours are not needed once it is open.
  music_stream = sound_stream_open(data, static_cast<int>(size), stream_mode(loop ? MODE_LOOP : MODE_NORMAL));
  free(data);
  // A broken file would otherwise give a silent show that never reaches its end; the message names
  // the file, since the library's text alone does not say which one, and what is wrong with it.
  if (!music_stream) fatal_errorf("%s: %s (%s)", path, fmod_error_text(sound_error()), sound_stream_error_reason());
  if (on_end) {
    sound_stream_set_end_callback(music_stream, on_end, nullptr);
    sound_stream_set_sync_callback(music_stream, on_end, nullptr);
  }
  if (music_channel < 0) {
    music_channel = sound_stream_play(music_stream, 1);
    sound_set_paused(music_channel, 0);
  }
  spectrum_update();
  return 0;
}

float demo_time() {
  if (frozen_time == 0) return ms_to_demo_time(sound_stream_get_time(music_stream));
  sleep_ms(PAUSED_SLEEP_MS);
  sound_stream_set_time(music_stream, demo_time_to_ms(frozen_time));
  return frozen_time;
}

void music_seek(float t) { sound_stream_set_time(music_stream, demo_time_to_ms(t)); }

void music_close() {
  sound_stream_close(music_stream);
  music_stream = nullptr;
  music_channel = -1;
  sound_close();
}

float ms_to_demo_time(int ms) { return static_cast<float>(ms / 60000.0 * music_bpm * 0.0625); }

int demo_time_to_ms(float t) { return static_cast<int>(16.0 * t / music_bpm * 60000.0); }

int demo_row(float t) { return static_cast<int>(std::floor(std::fmod(static_cast<double>(t), 1.0) * ROWS_PER_PATTERN)); }
