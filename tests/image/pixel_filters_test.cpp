// The CPU side of the texture filters: linear-light conversion, the half-size reduction and the
// lens blur, on small blocks whose results can be worked out by hand.
#include "core/scratch_pool.h"
#include "image/lens_blur.h"
#include "image/linear_light.h"
#include "image/mipmap_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ChannelToLinear, ScalesSquaresAndBoostsHighlights) {
  const unsigned char in[] = {0, 9, 51, 9, 255, 9, 230, 9};
  struct Case {
    bool square;
    bool boost;
    float expected[4];
  } cases[] = {
      {false, false, {0.0f, 0.2f, 1.0f, 230.0f / 255.0f}},
      {true, false, {0.0f, 0.04f, 1.0f, (230.0f / 255.0f) * (230.0f / 255.0f)}},
      // Above 0.85 the boost adds 20 (v - 0.85)^2: 1.0 becomes 1.45, before any square.
      {false, true, {0.0f, 0.2f, 1.45f, 230.0f / 255.0f + 20.0f * std::pow(230.0f / 255.0f - 0.85f, 2.0f)}},
      {true, true, {0.0f, 0.04f, 1.45f * 1.45f, std::pow(230.0f / 255.0f + 20.0f * std::pow(230.0f / 255.0f - 0.85f, 2.0f), 2.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "square " << c.square << " boost " << c.boost);
    float out[4];
    channel_to_linear(out, in, 2, 4, c.square, c.boost);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(out[i], c.expected[i], 1e-5f);
  }
}

TEST(DownsampleHalf, TruncatesTheAverageAndClearsTheRest) {
  std::vector<unsigned char> block(4 * 4 * 4, 0);
  // Top-left square of the 4 x 4 image: 1, 2, 3, 5 in every channel (sum 11, average 2.75).
  const int values[4][2] = {{0, 1}, {1, 2}, {4, 3}, {5, 5}};
  for (auto [texel, value] : values)
    for (int c = 0; c < 4; c++) block[texel * 4 + c] = static_cast<unsigned char>(value);
  for (int c = 0; c < 4; c++) block[15 * 4 + c] = 255;  // bottom-right square: 255, 0, 0, 0
  downsample_half(block.data(), 2, 2);
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[3 * 4], 63);
  for (size_t i = 16; i < block.size(); i++) EXPECT_EQ(block[i], 0) << i;
}

double light_sum(const std::vector<unsigned char>& block, int channel, bool square) {
  double sum = 0.0;
  for (size_t i = channel; i < block.size(); i += 4) {
    double v = block[i] / 255.0;
    sum += square ? v * v : v;
  }
  return sum;
}

TEST(LensBlur, SpreadsAPointIntoADiscThatKeepsItsLight) {
  const int size = 32;
  std::vector<unsigned char> source(size * size * 4, 0);
  unsigned char* point = source.data() + (16 * size + 16) * 4;
  point[0] = 255;  // a highlight: boosted to 1.45 before squaring
  point[1] = 200;  // below the knee: not boosted
  point[3] = 255;  // alpha: neither squared nor boosted
  std::vector<unsigned char> blurred(source.size(), 7);
  lens_blur(source.data(), blurred.data(), 0.125f, size, size);
  EXPECT_EQ(scratch_in_use(), 0u);

  // Each of the few dozen lit texels loses up to one step to the truncation back to bytes.
  EXPECT_NEAR(light_sum(blurred, 0, true), 1.45 * 1.45, 0.15);
  EXPECT_NEAR(light_sum(blurred, 1, true), std::pow(200 / 255.0, 2), 0.15);
  EXPECT_NEAR(light_sum(blurred, 3, false), 1.0, 0.15);
  EXPECT_EQ(light_sum(blurred, 2, true), 0.0) << "blue was black and stays black";

  // Radius 4 texels: lit around the point, dark well outside, the rim brighter than the middle.
  auto red = [&](int x, int y) { return blurred[(y * size + x) * 4]; };
  EXPECT_GT(red(16, 16), 0);
  EXPECT_GT(red(14, 17), 0);
  EXPECT_EQ(red(16, 24), 0);
  EXPECT_EQ(red(8, 16), 0);
  int lit = 0;
  int rim_brighter = 0;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      lit += red(x, y) > 0;
      rim_brighter += red(x, y) > red(16, 16);
    }
  EXPECT_GT(lit, 30);
  EXPECT_LT(lit, 90);
  EXPECT_GT(rim_brighter, 0);
}

}  // namespace
