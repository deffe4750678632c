// Frame grabber: read back the window in BMP row order, swap to blue-green-red, write one file.
// Leans on the read-back of gl/read_back.h, the display settings for the window size, and stdio.
#include "tools/frame_capture.h"

#include "core/display_settings.h"
#include "gl/read_back.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

int capture_count = 0;

namespace {

constexpr int BMP_HEADER_SIZE = 54;

void put16(uint8_t* at, unsigned value) {
  at[0] = value & 0xFF;
  at[1] = (value >> 8) & 0xFF;
}

void put32(uint8_t* at, uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

void write_picture(const char* name, const uint8_t* pixels, int width, int height) {
  FILE* file = fopen(name, "wb");
  if (!file) return;
  uint8_t header[BMP_HEADER_SIZE];
  bmp_header(header, width, height);
  fwrite(header, 1, sizeof header, file);
  fwrite(pixels, 1, static_cast<size_t>(bmp_row_size(width)) * height, file);
  fclose(file);
}

}  // namespace

int bmp_row_size(int width) { return (width * 3 + 3) / 4 * 4; }

void bmp_header(uint8_t header[54], int width, int height) {
  uint32_t image_size = static_cast<uint32_t>(bmp_row_size(width)) * height;
  for (int i = 0; i < BMP_HEADER_SIZE; i++) header[i] = 0;
  header[0] = 'B';
  header[1] = 'M';
  put32(header + 2, BMP_HEADER_SIZE + image_size);
  put32(header + 10, BMP_HEADER_SIZE);
  put32(header + 14, 40);
  put32(header + 18, width);
  put32(header + 22, height);
  put16(header + 26, 1);
  put16(header + 28, 24);
  put32(header + 34, image_size);
}

void capture_frame(const DisplaySettings& display) {
  int screen_width = display.screen_width;
  int screen_height = display.screen_height;
  int row_size = bmp_row_size(screen_width);
  size_t image_size = static_cast<size_t>(row_size) * screen_height;
  uint8_t* pixels = static_cast<uint8_t*>(calloc(image_size, 1));
  // GL delivers the bottom row first with rows padded to 4 bytes: the BMP layout already.
  read_rgb(screen_width, screen_height, 4, pixels);
  for (int y = 0; y < screen_height; y++) {
    uint8_t* row = pixels + static_cast<size_t>(y) * row_size;
    for (int x = 0; x < screen_width; x++) std::swap(row[x * 3], row[x * 3 + 2]);
  }
  char name[32];
  snprintf(name, sizeof name, "qzf%05i.bmp", capture_count);
  write_picture(name, pixels, screen_width, screen_height);
  free(pixels);
  capture_count += 1;
}
