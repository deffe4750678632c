// Spectrum bands: the sound layer's 512 magnitudes folded into four bands, with running statistics.
// Leans on platform/sound.h and on the music channel of audio/music.h.
#include "audio/spectrum.h"

#include "audio/music.h"
#include "platform/sound.h"

#include <cmath>
#include <cstring>

namespace {

// High from the start, so a loud first frame does not count as a rise.
SpectrumStatistics stats = {{}, {}, {}, {}, {}, {}, {}, {}, {1, 1, 1, 1}, {}, 0, 0, 0, 0, 0, 0};

constexpr int BAND_FIRST_BIN[BAND_COUNT + 1] = {0, 16, 64, 128, SOUND_SPECTRUM_SIZE};

// Bins are added in increasing order, rounded to float after every addition.
Bands sum_bands(const float* spectrum) {
  Bands bands;
  for (int band = 0; band < BAND_COUNT; band++) {
    bands.level[band] = 0;
    for (int bin = BAND_FIRST_BIN[band]; bin < BAND_FIRST_BIN[band + 1]; bin++) bands.level[band] += spectrum[bin];
  }
  return bands;
}

void update_band(int i, float level) {
  stats.band_level[i] = level;
  stats.band_power[i] = static_cast<float>(pow(level * 0.1, 4.0));
  stats.band_sum[i] += level;
  stats.band_power_sum[i] += stats.band_power[i];
  if (level > stats.band_peak[i]) stats.band_peak[i] = level;
  // Exactly the count of earlier updates, except at the first update where it only avoids 0.
  float divisor = static_cast<float>(stats.spectrum_updates + 0.0000001);
  stats.band_average[i] = stats.band_sum[i] / divisor;
  // A band silent since the start has nothing to be relative to: 0 rather than 0/0.
  stats.band_relative[i] = stats.band_average[i] != 0 ? level * (1 / stats.band_average[i]) : 0;
  // Strict comparisons: a level exactly on a threshold changes nothing.
  if (level > BAND_ON_THRESHOLD[i] && stats.band_high[i] == 0) {
    stats.band_hits[i] += 1;
    stats.band_high[i] = 1;
  }
  if (level < BAND_OFF_THRESHOLD[i] && stats.band_high[i] == 1) stats.band_high[i] = 0;
}

void update_balance() {
  float left = 0;
  float right = 0;
  sound_levels(music_channel(), &left, &right);
  stats.stereo_balance = static_cast<float>(pow((right - left) * 10, 3.0));
  stats.stereo_balance_smooth = 0.95 * stats.stereo_balance_smooth + 0.05 * stats.stereo_balance;
}

void update_emphasis() {
  for (int i = 0; i < BAND_COUNT; i++)
    stats.band_emphasis[i] =
        stats.relative_total != 0 ? 5 * stats.band_relative[i] * pow(stats.band_relative[i] / stats.relative_total, 3.0) : 0;
}

}  // namespace

void spectrum_clear() {
  memset(stats.band_level, 0, sizeof stats.band_level);
  memset(stats.band_power, 0, sizeof stats.band_power);
  memset(stats.band_sum, 0, sizeof stats.band_sum);
  memset(stats.band_power_sum, 0, sizeof stats.band_power_sum);
  memset(stats.band_peak, 0, sizeof stats.band_peak);
  memset(stats.band_average, 0, sizeof stats.band_average);
  memset(stats.band_relative, 0, sizeof stats.band_relative);
  memset(stats.band_hits, 0, sizeof stats.band_hits);
  memset(stats.band_emphasis, 0, sizeof stats.band_emphasis);
  stats.level_smooth = 0;
}

Bands spectrum_update() {
  const float* spectrum = sound_spectrum();
  if (stats.spectrum_updates == 0) stats.relative_total = 0;
  Bands bands = sum_bands(spectrum);
  for (int i = 0; i < BAND_COUNT; i++) update_band(i, bands.level[i]);
  const float* relative = stats.band_relative;
  stats.spectrum_tilt = relative[3] + 0.25 * relative[2] - 0.25 * relative[1] - relative[0];
  update_balance();
  stats.relative_total = relative[0] + relative[1] + relative[2] + relative[3];
  stats.level_smooth = 0.9 * stats.level_smooth + 0.0001 * stats.relative_total;
  update_emphasis();
  stats.spectrum_updates += 1;
  return bands;
}

const SpectrumStatistics& spectrum_statistics() { return stats; }
