// decode_jpeg on a JPEG file the test writes: tight RGB rows, top row first.
#include "image/jpeg_decode.h"
#include "support/jpeg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sends a black 5 by 3 picture with a green middle row through a JPEG file and back, reading
// pixels at offsets that hold only for rows without padding.
TEST(JpegDecode, GivesTightRgbRows) {
  TempDir dir;
  std::vector<unsigned char> image = flat_rgb(5, 3, 0, 0, 0);
  for (int x = 0; x < 5; x++) image[(1 * 5 + x) * 3 + 1] = 255;
  ASSERT_TRUE(write_jpeg(dir.file("rows.jpg"), image, 5, 3, 3));
  int width = 0;
  int height = 0;
  unsigned char* pixels = decode_jpeg(dir.file("rows.jpg").c_str(), &width, &height);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);
  // JPEG is lossy, so the channels are held to wide bounds, not to 255 and 0.
  EXPECT_GT(pixels[(1 * 5 + 4) * 3 + 1], 150) << "the middle row is green";
  EXPECT_LT(pixels[(2 * 5 + 0) * 3 + 1], 80) << "the last row is black";
  free(pixels);
}

}  // namespace
