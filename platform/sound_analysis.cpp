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

float spectrum[SOUND_SPECTRUM_SIZE];
float injected_spectrum[SOUND_SPECTRUM_SIZE];
int injected = 0;
float injected_left = 0;
float injected_right = 0;

struct Transform {
  kiss_fftr_cfg config;
  float window[SOUND_FFT_SIZE];
  float mono[SOUND_FFT_SIZE];
  kiss_fft_cpx bins[SOUND_FFT_SIZE / 2 + 1];
};

// The plan and the periodic Hann window (its period is the transform size, so a sine centred on a
// bin leaks into the two neighbours only).
Transform make_transform() {
  Transform made = {};
  made.config = kiss_fftr_alloc(SOUND_FFT_SIZE, 0, nullptr, nullptr);
  for (int i = 0; i < SOUND_FFT_SIZE; i++)
    made.window[i] = static_cast<float>(0.5 - 0.5 * cos(2.0 * M_PI * i / SOUND_FFT_SIZE));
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
    spectrum[i] = std::min(magnitude, 1.0f);
  }
}

}  // namespace

void sound_fft_set_active(int active) { sound_layer.fft_active = active; }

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
