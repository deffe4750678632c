// The four spectrum bands and their statistics, on spectra and levels injected into the sound
// layer's analysis (no stream plays, so nothing else reaches the update), and the bands of real
// sines played through it.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/sound.h"
#include "support/error_recorder.h"
#include "support/ogg_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int BAND_BINS[BAND_COUNT] = {16, 48, 64, 384};
constexpr int FIRST_BIN[BAND_COUNT] = {0, 16, 64, 128};

// Each band's level sits in its first bin, so the band sums are exactly these values.
void inject_levels(float l0, float l1, float l2, float l3, float left = 0, float right = 0) {
  float spectrum[SOUND_SPECTRUM_SIZE] = {};
  const float levels[BAND_COUNT] = {l0, l1, l2, l3};
  for (int band = 0; band < BAND_COUNT; band++) spectrum[FIRST_BIN[band]] = levels[band];
  sound_inject_analysis(spectrum, left, right);
}

const SpectrumStatistics& stats = spectrum_statistics();

class Spectrum : public testing::Test {
 protected:
  void SetUp() override {
    error_recorder_install();
    sound_set_offline(1);
    music_init(130.0f, 0);
    ASSERT_TRUE(recorded_texts().empty());
  }
  void TearDown() override {
    sound_inject_analysis(nullptr, 0, 0);
    music_close();
  }
};

TEST_F(Spectrum, AllOnesGivesTheBinCountOfEachBand) {
  float ones[SOUND_SPECTRUM_SIZE];
  for (float& value : ones) value = 1.0f;
  sound_inject_analysis(ones, 0, 0);
  Bands bands = spectrum_update();
  for (int band = 0; band < BAND_COUNT; band++) {
    EXPECT_EQ(bands.level[band], static_cast<float>(BAND_BINS[band])) << band;
    EXPECT_EQ(stats.band_level[band], bands.level[band]) << band;
    EXPECT_EQ(stats.band_power[band], static_cast<float>(std::pow(BAND_BINS[band] * 0.1, 4.0))) << band;
    EXPECT_EQ(stats.band_peak[band], static_cast<float>(BAND_BINS[band])) << band;
  }
}

TEST_F(Spectrum, BandSumsRoundToFloatAfterEveryAddition) {
  float spectrum[SOUND_SPECTRUM_SIZE] = {};
  spectrum[0] = 1.0f;
  for (int bin = 1; bin < 16; bin++) spectrum[bin] = 3e-8f;
  sound_inject_analysis(spectrum, 0, 0);
  // Each tiny value is lost against 1.0 in float; a sum in double would keep them.
  EXPECT_EQ(spectrum_update().level[0], 1.0f);
}

TEST_F(Spectrum, ABandThatStaysHighCountsOneHit) {
  // Quiet first, so the band starts low.
  const float levels[] = {0.3f, 0.7f, 0.8f, 0.9f, 0.5f, 0.61f};
  for (float level : levels) {
    inject_levels(level, 0, 0, 0);
    spectrum_update();
  }
  EXPECT_EQ(stats.band_hits[0], 1);
  EXPECT_EQ(stats.band_high[0], 1);
  inject_levels(0.3f, 0, 0, 0);
  spectrum_update();
  EXPECT_EQ(stats.band_high[0], 0);
  inject_levels(0.7f, 0, 0, 0);
  spectrum_update();
  EXPECT_EQ(stats.band_hits[0], 2);
}

TEST_F(Spectrum, LevelsExactlyOnAThresholdChangeNothing) {
  const float* on = BAND_ON_THRESHOLD;
  const float* off = BAND_OFF_THRESHOLD;
  // Silence brings every band low; a level on the on-threshold does not raise it.
  inject_levels(0, 0, 0, 0);
  spectrum_update();
  inject_levels(on[0], on[1], on[2], on[3]);
  spectrum_update();
  for (int band = 0; band < BAND_COUNT; band++) {
    EXPECT_EQ(stats.band_hits[band], 0) << band;
    EXPECT_EQ(stats.band_high[band], 0) << band;
  }
  // Raised by a level above it, a band stays high at exactly its off-threshold.
  inject_levels(on[0] + 0.1f, on[1] + 0.1f, on[2] + 0.1f, on[3] + 0.1f);
  spectrum_update();
  inject_levels(off[0], off[1], off[2], off[3]);
  spectrum_update();
  for (int band = 0; band < BAND_COUNT; band++) EXPECT_EQ(stats.band_high[band], 1) << band;
}

TEST_F(Spectrum, AveragesRelativeLevelsTiltAndEmphasis) {
  // The count of updates goes on across starts; past the first update it divides exactly.
  if (stats.spectrum_updates == 0) spectrum_update();
  spectrum_clear();
  const float before = static_cast<float>(stats.spectrum_updates);
  inject_levels(1.0f, 1.0f, 1.0f, 1.0f);
  spectrum_update();
  inject_levels(2.0f, 2.0f, 4.0f, 1.0f);
  spectrum_update();
  EXPECT_EQ(stats.spectrum_updates, before + 2);
  const float levels[BAND_COUNT] = {2.0f, 2.0f, 4.0f, 1.0f};
  const float sums[BAND_COUNT] = {3.0f, 3.0f, 5.0f, 2.0f};
  float relative[BAND_COUNT];
  for (int band = 0; band < BAND_COUNT; band++) {
    relative[band] = levels[band] * (before + 1) / sums[band];
    EXPECT_EQ(stats.band_sum[band], sums[band]) << band;
    EXPECT_FLOAT_EQ(stats.band_average[band], sums[band] / (before + 1)) << band;
    EXPECT_FLOAT_EQ(stats.band_relative[band], relative[band]) << band;
  }
  EXPECT_EQ(stats.band_peak[2], 4.0f);
  float total = relative[0] + relative[1] + relative[2] + relative[3];
  EXPECT_FLOAT_EQ(stats.relative_total, total);
  EXPECT_NEAR(stats.spectrum_tilt, relative[3] + 0.25f * (relative[2] - relative[1]) - relative[0], 1e-5f);
  EXPECT_NEAR(stats.band_emphasis[2], 5 * relative[2] * std::pow(relative[2] / total, 3.0f), 1e-5f);
}

TEST_F(Spectrum, SilenceFromTheStartReadsZeroNotUndefined) {
  inject_levels(0, 0, 0, 0);
  spectrum_update();
  spectrum_update();
  for (int band = 0; band < BAND_COUNT; band++) {
    EXPECT_EQ(stats.band_relative[band], 0.0f) << band;
    EXPECT_EQ(stats.band_emphasis[band], 0.0f) << band;
  }
  EXPECT_EQ(stats.relative_total, 0.0f);
  EXPECT_EQ(stats.level_smooth, 0.0f);
}

TEST_F(Spectrum, StereoBalanceIsTheCubeOfTheLevelDifference) {
  const struct {
    float left, right;
  } cases[] = {{0.3f, 0.3f}, {0.5f, 0.4f}, {0.2f, 0.45f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    float smooth = stats.stereo_balance_smooth;
    inject_levels(0, 0, 0, 0, c.left, c.right);
    spectrum_update();
    float expected = static_cast<float>(std::pow((c.right - c.left) * 10, 3.0));
    EXPECT_EQ(stats.stereo_balance, expected) << c.left << " " << c.right;
    EXPECT_FLOAT_EQ(stats.stereo_balance_smooth, 0.95f * smooth + 0.05f * expected);
  }
  inject_levels(0, 0, 0, 0, 0.3f, 0.3f);
  spectrum_update();
  EXPECT_EQ(stats.stereo_balance, 0.0f);
  inject_levels(0, 0, 0, 0, 0.5f, 0.4f);
  spectrum_update();
  EXPECT_LT(stats.stereo_balance, -0.99f);
}

TEST_F(Spectrum, StatisticsSurviveUntilTheNextStart) {
  inject_levels(3.0f, 0, 0, 0);
  spectrum_update();
  EXPECT_EQ(stats.band_peak[0], 3.0f);
  int updates = stats.spectrum_updates;
  music_init(130.0f, 0);
  EXPECT_EQ(stats.band_peak[0], 0.0f);
  EXPECT_EQ(stats.band_sum[0], 0.0f);
  EXPECT_EQ(stats.spectrum_updates, updates);
}

// The scale of the bands: a full-scale sine centred on a bin reads 1.0 there and 0.5 in each
// neighbour, and below 689 Hz (bin 16) every bin is raised by 4.5 dB per octave it lies below.
TEST_F(Spectrum, AFullScaleSineReadsItsTableLevelInEachBand) {
  const struct {
    int bin;  // the sine's frequency: the centre of this bin (43.07 Hz apart)
    float level[BAND_COUNT];
  } cases[] = {
      // Without the tilt the first three would read 2.0 and the fourth 1.5.
      {2, {10.45f, 0, 0, 0}},     //    86 Hz
      {4, {5.76f, 0, 0, 0}},      //   172 Hz
      {8, {3.38f, 0, 0, 0}},      //   345 Hz
      {15, {1.60f, 0.5f, 0, 0}},  //   646 Hz: its upper neighbour is the first bin of band 1
      {32, {0, 2.0f, 0, 0}},      //  1378 Hz
      {96, {0, 0, 2.0f, 0}},      //  4134 Hz
      {256, {0, 0, 0, 2.0f}},     // 11025 Hz
  };
  for (const auto& c : cases) {
    std::string track = encode_ogg(sine_samples(0.5, bin_centre_hz(c.bin), 1.0), 2, 44100);
    SoundStream* stream = sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(sound_stream_play(stream, 1), 0);
    sound_stream_set_frame(stream, 11025);
    Bands bands = spectrum_update();
    for (int band = 0; band < BAND_COUNT; band++)
      EXPECT_NEAR(bands.level[band], c.level[band], 0.03f * std::max(c.level[band], 1.0f))
          << "bin " << c.bin << " band " << band;
    sound_stream_close(stream);
  }
}

}  // namespace
