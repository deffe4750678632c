// The golden-frame comparison: exact pictures agree, small rounding differences agree, a
// deliberately changed frame does not, and the difference image marks what changed.
#include "golden_compare.h"

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

std::vector<uint8_t> gradient() {
  std::vector<uint8_t> rgb(WIDTH * HEIGHT * 3);
  for (size_t i = 0; i < rgb.size(); i++) rgb[i] = static_cast<uint8_t>((i * 7) % 200 + 20);
  return rgb;
}

// Adds delta to every channel of a square of side `side` at the top-left corner.
std::vector<uint8_t> changed(std::vector<uint8_t> rgb, int side, int delta) {
  for (int y = 0; y < side; y++)
    for (int x = 0; x < side * 3; x++) {
      uint8_t& channel = rgb[(y * WIDTH) * 3 + x];
      channel = static_cast<uint8_t>(channel + delta);
    }
  return rgb;
}

TEST(GoldenCompare, IdenticalFramesAgreeByHash) {
  FrameComparison result = compare_frames(gradient(), gradient());
  EXPECT_TRUE(result.identical && result.agrees);
  EXPECT_EQ(result.differing_pixels, 0);
}

TEST(GoldenCompare, RoundingDifferencesWithinTheToleranceAgree) {
  FrameComparison wide = compare_frames(changed(gradient(), HEIGHT, 3), gradient());
  EXPECT_FALSE(wide.identical);
  EXPECT_TRUE(wide.agrees);
  EXPECT_EQ(wide.largest_difference, 3);
  // A few pixels beyond the tolerance, under the cap (0.5 % of 57600 is 288).
  FrameComparison few = compare_frames(changed(gradient(), 16, 30), gradient());
  EXPECT_EQ(few.differing_pixels, 256);
  EXPECT_TRUE(few.agrees);
}

TEST(GoldenCompare, DeliberatelyChangedFrameFails) {
  FrameComparison result = compare_frames(changed(gradient(), 20, 30), gradient());
  EXPECT_EQ(result.differing_pixels, 400);
  EXPECT_EQ(result.largest_difference, 30);
  EXPECT_FALSE(result.agrees);
  std::vector<uint8_t> smaller(WIDTH * (HEIGHT - 1) * 3);
  EXPECT_FALSE(compare_frames(smaller, gradient()).agrees);
}

TEST(GoldenCompare, DifferenceImageMarksChangedPixelsInRed) {
  std::vector<uint8_t> image = difference_image(changed(gradient(), 20, 30), gradient());
  ASSERT_EQ(image.size(), gradient().size());
  EXPECT_EQ(image[0], 188);
  EXPECT_EQ(image[1], 0);
  size_t outside = (30 * WIDTH + 30) * 3;
  EXPECT_EQ(image[outside], image[outside + 1]);
  EXPECT_EQ(image[outside + 1], image[outside + 2]);
}

}  // namespace
