// The fast 2x2 box mipmap chain for pictures whose pixels change every frame, and the plain
// half-size reduction of a pixel block.
// Leans on nothing but the C library.
#include "image/mipmap_filters.h"

#include <cstring>

namespace {

// Each output texel is the sum of a 2x2 input square, plus rounding, divided by 4; written in place
// in the front of the block, since an output never lands on an input that a later output reads.
void average_squares(unsigned char* pixels, int source_width, int width, int height, int rounding) {
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const unsigned char* top = pixels + (static_cast<long>(2 * y) * source_width + 2 * x) * 4;
      const unsigned char* bottom = top + static_cast<long>(source_width) * 4;
      unsigned char* out = pixels + (static_cast<long>(y) * width + x) * 4;
      for (int c = 0; c < 4; c++)
        out[c] = static_cast<unsigned char>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + rounding) / 4);
    }
  }
}

}  // namespace

void box_mipmap_chain(int width, int height, unsigned char* pixels, MipmapSink sink, void* user) {
  sink(0, width, height, pixels, user);
  int level = 0;
  while (width > 1 || height > 1) {
    if (width > 1 && height > 1) {
      average_squares(pixels, width, width / 2, height / 2, 2);
      width /= 2;
      height /= 2;
    } else {
      width = (width + 1) / 2;
      height = (height + 1) / 2;
    }
    sink(++level, width, height, pixels, user);
  }
}

void downsample_half(unsigned char* pixels, int width, int height) {
  average_squares(pixels, 2 * width, width, height, 0);
  size_t kept = static_cast<size_t>(width) * height * 4;
  memset(pixels + kept, 0, kept * 3);
}
