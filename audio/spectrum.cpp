// Spectrum bands: the sound layer's 512 magnitudes folded into four bands, with running statistics.
// Leans on platform/sound.h and on the music channel of audio/music.h.
#include "audio/spectrum.h"

#include "audio/music.h"
#include "platform/sound.h"

#include <cmath>
#include <cstring>

float band_level[BAND_COUNT];
float band_power[BAND_COUNT];
float band_sum[BAND_COUNT];
float band_power_sum[BAND_COUNT];
float band_peak[BAND_COUNT];
float band_average[BAND_COUNT];
float band_relative[BAND_COUNT];
int band_hits[BAND_COUNT];
// High from the start, so a loud first frame does not count as a rise.
int band_high[BAND_COUNT] = {1, 1, 1, 1};
const float band_on_threshold[BAND_COUNT] = {0.6f, 0.4f, 0.2f, 0.6f};
const float band_off_threshold[BAND_COUNT] = {0.45f, 0.25f, 0.15f, 0.45f};
float band_emphasis[BAND_COUNT];
float relative_total;
float spectrum_tilt;
float stereo_balance;
float stereo_balance_smooth;
float level_smooth;
int spectrum_updates;

namespace {

constexpr int BAND_FIRST_BIN[BAND_COUNT + 1] = {0, 16, 64, 128, SOUND_SPECTRUM_SIZE};

// Bins are added in increasing order, rounded to float after every addition.
void sum_bands(const float* spectrum) {
  for (int band = 0; band < BAND_COUNT; band++) {
    band_level[band] = 0;
    for (int bin = BAND_FIRST_BIN[band]; bin < BAND_FIRST_BIN[band + 1]; bin++) band_level[band] += spectrum[bin];
  }
}

void update_band(int i) {
  band_power[i] = static_cast<float>(pow(band_level[i] * 0.1, 4.0));
  band_sum[i] += band_level[i];
  band_power_sum[i] += band_power[i];
  if (band_level[i] > band_peak[i]) band_peak[i] = band_level[i];
  // Exactly the count of earlier updates, except at the first update where it only avoids 0.
  float divisor = static_cast<float>(spectrum_updates + 0.0000001);
  band_average[i] = band_sum[i] / divisor;
  // A band silent since the start has nothing to be relative to: 0 rather than 0/0.
  band_relative[i] = band_average[i] != 0 ? band_level[i] * (1 / band_average[i]) : 0;
  // Strict comparisons: a level exactly on a threshold changes nothing.
  if (band_level[i] > band_on_threshold[i] && band_high[i] == 0) {
    band_hits[i] += 1;
    band_high[i] = 1;
  }
  if (band_level[i] < band_off_threshold[i] && band_high[i] == 1) band_high[i] = 0;
}

void update_balance() {
  float left = 0;
  float right = 0;
  sound_levels(music_channel, &left, &right);
  stereo_balance = static_cast<float>(pow((right - left) * 10, 3.0));
  stereo_balance_smooth = 0.95 * stereo_balance_smooth + 0.05 * stereo_balance;
}

void update_emphasis() {
  for (int i = 0; i < BAND_COUNT; i++)
    band_emphasis[i] = relative_total != 0 ? 5 * band_relative[i] * pow(band_relative[i] / relative_total, 3.0) : 0;
}

}  // namespace

void spectrum_clear() {
  memset(band_level, 0, sizeof band_level);
  memset(band_power, 0, sizeof band_power);
  memset(band_sum, 0, sizeof band_sum);
  memset(band_power_sum, 0, sizeof band_power_sum);
  memset(band_peak, 0, sizeof band_peak);
  memset(band_average, 0, sizeof band_average);
  memset(band_relative, 0, sizeof band_relative);
  memset(band_hits, 0, sizeof band_hits);
  memset(band_emphasis, 0, sizeof band_emphasis);
  level_smooth = 0;
}

int spectrum_update() {
  const float* spectrum = sound_spectrum();
  if (spectrum_updates == 0) relative_total = 0;
  sum_bands(spectrum);
  for (int i = 0; i < BAND_COUNT; i++) update_band(i);
  spectrum_tilt = band_relative[3] + 0.25 * band_relative[2] - 0.25 * band_relative[1] - band_relative[0];
  update_balance();
  relative_total = band_relative[0] + band_relative[1] + band_relative[2] + band_relative[3];
  level_smooth = 0.9 * level_smooth + 0.0001 * relative_total;
  update_emphasis();
  spectrum_updates += 1;
  return 0;
}
