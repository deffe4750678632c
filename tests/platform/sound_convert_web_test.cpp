// The web page's own conversion of a decoded track to stereo at SOUND_RATE (a browser has no audio
// library to do it): channels, rates, linear interpolation and the tracks it refuses. It is plain
// C++, so it runs here, compiled into this test instead of the desktop's conversion.
#include "platform/sound.h"
#include "platform/sound_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Conversion {
  const char* what;
  std::vector<int16_t> samples;
  int channels;
  int rate;
  std::vector<int16_t> expected;
};

TEST(WebSoundConvert, ChannelsAndRates) {
  const Conversion cases[] = {
      {"stereo at the output rate is kept", {1, -2, 3, -4}, 2, SOUND_RATE, {1, -2, 3, -4}},
      // Half the rate: every second output frame lies halfway between two input frames; the last
      // input frame has no next one and is held.
      {"mono at half the rate plays on both sides", {0, 100}, 1, SOUND_RATE / 2, {0, 0, 50, 50, 100, 100, 100, 100}},
      {"channels beyond two are left out", {1, 2, 9, 9, 9, 9, 3, 4, 9, 9, 9, 9}, 6, SOUND_RATE, {1, 2, 3, 4}},
      {"rounding to the nearest sample", {0, 0, 3, -3}, 2, SOUND_RATE / 2, {0, 0, 2, -2, 3, -3, 3, -3}},
      {"twice the rate keeps every second frame", {1, 1, 2, 2, 3, 3, 4, 4}, 2, SOUND_RATE * 2, {1, 1, 3, 3}},
      {"nothing decoded stays empty", {}, 2, 22050, {}},
      {"no channels is refused", {1, 2}, 0, SOUND_RATE, {}},
      {"no rate is refused", {1, 2}, 2, 0, {}},
      {"less than one frame is refused", {7}, 2, 22050, {}},
  };
  for (const Conversion& c : cases) EXPECT_EQ(to_output_layout(c.samples, c.channels, c.rate), c.expected) << c.what;
}

TEST(WebSoundConvert, ADamagedRateIsRefusedBeforeMemoryRunsOut) {
  // A header stating 1 Hz would make a second of stereo samples hours long at the output rate.
  const std::vector<int16_t> second(2 * SOUND_RATE, 1000);
  EXPECT_TRUE(to_output_layout(second, 2, 1).empty());
  // 48 kHz, the other common rate, converts to the output's length, give or take the last frame.
  const std::vector<int16_t> at_48k(2 * 48000, 1000);
  const std::vector<int16_t> converted = to_output_layout(at_48k, 2, 48000);
  EXPECT_NEAR(static_cast<double>(converted.size()), 2.0 * SOUND_RATE, 2.0);
  for (int16_t sample : converted) ASSERT_EQ(sample, 1000);
}

}  // namespace
