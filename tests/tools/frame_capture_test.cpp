// BMP layout of the frame grabber: header fields, sizes, row padding and the picture names.
#include "tools/frame_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the 54-byte header and the row size of 24-bit BMP pictures by decoding fields from raw
// bytes, low byte first, which works at any alignment and byte order. The top byte is cast before
// its shift so that it cannot run into the sign bit of an int.
uint32_t read32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }
unsigned read16(const uint8_t* at) { return at[0] | at[1] << 8; }

TEST(FrameCapture, HeaderOfA1024x768Picture) {
  uint8_t header[54];
  // Non-zero filler exposes header bytes that bmp_header leaves unwritten.
  memset(header, 0xAA, sizeof header);
  bmp_header(header, 1024, 768);
  EXPECT_EQ(read16(header), 0x4D42u);
  // 1024 * 3 * 768 = 2359296 pixel bytes, plus the header.
  EXPECT_EQ(read32(header + 2), 54u + 2359296u);
  EXPECT_EQ(read32(header + 6), 0u);
  EXPECT_EQ(read32(header + 10), 54u);
  EXPECT_EQ(read32(header + 14), 40u);
  EXPECT_EQ(read32(header + 18), 1024u);
  EXPECT_EQ(read32(header + 22), 768u);
  EXPECT_EQ(read16(header + 26), 1u);
  EXPECT_EQ(read16(header + 28), 24u);
  EXPECT_EQ(read32(header + 30), 0u);
  EXPECT_EQ(read32(header + 34), 2359296u);
  for (int offset = 38; offset < 54; offset += 4) EXPECT_EQ(read32(header + offset), 0u) << offset;
}

TEST(FrameCapture, RowsArePaddedToFourBytes) {
  struct Case {
    int width, row_size;
  } cases[] = {{1024, 3072}, {1366, 4100}, {1, 4}, {3, 12}, {5, 16}};
  for (const Case& c : cases) EXPECT_EQ(bmp_row_size(c.width), c.row_size) << c.width;
  uint8_t header[54];
  bmp_header(header, 1366, 768);
  EXPECT_EQ(read32(header + 34), 4100u * 768u);
}

}  // namespace
