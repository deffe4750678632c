// The spectrum and peak levels of what plays: the SOUND_FFT_SIZE frames that end at the position.
// Leans on KISS FFT's real transform and on the stream clock of sound_device.cpp.
#include "platform/sound_stream.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Hann's coherent gain is 1/2 and a real sine puts half its amplitude in each of two bins.
constexpr float MAGNITUDE_SCALE = 4.0f / SOUND_FFT_SIZE;

// The bass tilt. Bins are evenly spaced in frequency, 43 Hz apart, so the sixteen below 689 Hz
// span five octaves while the 48 above them span two and the top 384 two more. A kick or a bass
// note puts its energy into two or three of those low bins, where hats, claps and pads spread
// theirs over dozens, so a sum over the low bins reads a fraction of a sum over higher ones even
// when the bass drives the music, and a track cannot be mixed loud enough in the bass to make up
// for it within its loudness and peak limits. As music visualisers do, the magnitudes are tilted
// by frequency in dB per octave: a bin below 689 Hz is raised by 4.5 dB for every octave it lies
// below that frequency (+9 dB two octaves down at 172 Hz, +18 dB at bin 1, 43 Hz). From bin 16 up
// nothing changes, so sums over the higher bins keep their scale. Bin 0 holds no pitch of its
// own, only what the window leaks from notes near 43 Hz, and takes bin 1's weight. With 4.5 dB
// the sum of the sixteen low bins of a kick-and-bass track mastered to -14 LUFS has a median
// near 4 and peaks of 5 to 8 on the beats, where the flat magnitudes gave 1 and 1.7.
constexpr int BASS_TILT_TOP_BIN = 16;
constexpr double BASS_TILT_DB_PER_OCTAVE = 4.5;

float spectrum[SOUND_SPECTRUM_SIZE];
float injected_spectrum[SOUND_SPECTRUM_SIZE];
int injected = 0;
float injected_left = 0;
float injected_right = 0;

struct Transform {
  kiss_fftr_cfg config;
  float window[SOUND_FFT_SIZE];
  float tilt[SOUND_SPECTRUM_SIZE];
  float mono[SOUND_FFT_SIZE];
  kiss_fft_cpx bins[SOUND_FFT_SIZE / 2 + 1];
};

float bass_tilt(int bin) {
  double octaves_below = std::log2(static_cast<double>(BASS_TILT_TOP_BIN) / std::max(bin, 1));
  return static_cast<float>(std::pow(10.0, BASS_TILT_DB_PER_OCTAVE * std::max(octaves_below, 0.0) / 20.0));
}

// The plan, the periodic Hann window (its period is the transform size, so a sine centred on a
// bin leaks into the two neighbours only) and the bass tilt of every bin.
Transform make_transform() {
  Transform made = {};
  made.config = kiss_fftr_alloc(SOUND_FFT_SIZE, 0, nullptr, nullptr);
  for (int i = 0; i < SOUND_FFT_SIZE; i++)
    made.window[i] = static_cast<float>(0.5 - 0.5 * cos(2.0 * M_PI * i / SOUND_FFT_SIZE));
  for (int i = 0; i < SOUND_SPECTRUM_SIZE; i++) made.tilt[i] = bass_tilt(i);
  return made;
}

// Made at the first analysis and kept for the run.
Transform& transform() {
  static Transform made = make_transform();
  return made;
}

// The frames [first, first + SOUND_FFT_SIZE) of the stream, those before its start silent.
struct Window {
  const int16_t* samples;
  int skipped;  // leading silent frames
};

Window window_before(SoundStream* stream, int64_t position) {
  int64_t first = position - SOUND_FFT_SIZE;
  int skipped = first < 0 ? static_cast<int>(-first) : 0;
  return {stream->samples + (first + skipped) * 2, skipped};
}

SoundStream* analysed_stream() { return sound_layer.started ? sound_layer.playing : nullptr; }

void analyse(SoundStream* stream) {
  Transform* t = &transform();
  Window w = window_before(stream, stream_position(stream));
  memset(t->mono, 0, w.skipped * sizeof(float));
  for (int i = w.skipped; i < SOUND_FFT_SIZE; i++) {
    const int16_t* frame = w.samples + (i - w.skipped) * 2;
    t->mono[i] = (frame[0] + frame[1]) * (0.5f / 32768.0f) * t->window[i];
  }
  kiss_fftr(t->config, t->mono, t->bins);
  for (int i = 0; i < SOUND_SPECTRUM_SIZE; i++) {
    float magnitude = std::sqrt(t->bins[i].r * t->bins[i].r + t->bins[i].i * t->bins[i].i) * MAGNITUDE_SCALE;
    spectrum[i] = std::min(magnitude, 1.0f) * t->tilt[i];
  }
}

}  // namespace

void sound_fft_set_active(int active) { sound_layer.fft_active = active; }

float sound_spectrum_weight(int bin) { return transform().tilt[bin]; }

const float* sound_spectrum() {
  if (injected) return injected_spectrum;
  SoundStream* stream = analysed_stream();
  if (sound_layer.fft_active && stream) analyse(stream);
  else memset(spectrum, 0, sizeof spectrum);
  return spectrum;
}

void sound_levels(int channel, float* left, float* right) {
  *left = injected ? injected_left : 0;
  *right = injected ? injected_right : 0;
  SoundStream* stream = analysed_stream();
  if (injected || channel != 0 || !stream) return;
  Window w = window_before(stream, stream_position(stream));
  int peak_left = 0;
  int peak_right = 0;
  for (int i = 0; i < (SOUND_FFT_SIZE - w.skipped) * 2; i += 2) {
    peak_left = std::max(peak_left, std::abs(static_cast<int>(w.samples[i])));
    peak_right = std::max(peak_right, std::abs(static_cast<int>(w.samples[i + 1])));
  }
  *left = std::min(peak_left / 32768.0f, 1.0f);
  *right = std::min(peak_right / 32768.0f, 1.0f);
}

void sound_inject_analysis(const float* values, float left, float right) {
  injected = values != nullptr;
  if (values) memcpy(injected_spectrum, values, sizeof injected_spectrum);
  injected_left = left;
  injected_right = right;
}
