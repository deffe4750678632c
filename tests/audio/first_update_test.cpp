// The very first spectrum update of a run: every band starts high, so a loud first frame counts
// no hit, and the average divides by a tiny number instead of zero.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/sound.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstSpectrumUpdate, BandsStartHighAndALoudFirstFrameIsNoHit) {
  const SpectrumStatistics& stats = spectrum_statistics();
  for (int band = 0; band < BAND_COUNT; band++) EXPECT_EQ(stats.band_high[band], 1) << band;
  error_recorder_install();
  sound_set_offline(1);
  music_init(130.0f, 0);
  float loud[SOUND_SPECTRUM_SIZE];
  for (float& value : loud) value = 1.0f;
  sound_inject_analysis(loud, 0, 0);
  Bands bands = spectrum_update();
  for (int band = 0; band < BAND_COUNT; band++) {
    EXPECT_EQ(stats.band_hits[band], 0) << band;
    EXPECT_EQ(stats.band_high[band], 1) << band;
    EXPECT_EQ(stats.band_average[band], bands.level[band] / static_cast<float>(0.0000001)) << band;
  }
  EXPECT_NEAR(stats.relative_total, 4e-7f, 1e-9f);
  EXPECT_EQ(stats.spectrum_updates, 1);
  sound_inject_analysis(nullptr, 0, 0);
  music_close();
}

}  // namespace
