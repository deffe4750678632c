// Frame comparison for the golden-frame test.
// Leans on the standard library only.
#include "golden_compare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Judges two RGB buffers pixel by pixel, taking the channel that is furthest off as the pixel's
// difference. compare_frames counts the pixels beyond the tolerance, and difference_image paints
// them by the same measure, so the red pixels are the counted ones when the sizes match.
int channel_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t pixel) {
  int largest = 0;
  for (size_t c = 0; c < 3; c++)
    largest = std::max(largest, std::abs(int(a[pixel * 3 + c]) - int(b[pixel * 3 + c])));
  return largest;
}

}  // namespace

uint64_t pixel_hash(const std::vector<uint8_t>& rgb) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t byte : rgb) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

FrameComparison compare_frames(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& reference,
                               int tolerance) {
  FrameComparison result = {actual.size() == reference.size(), 0, 0, 0, 0};
  // Pictures of different sizes leave here with agrees still 0, and the loop below can index both
  // buffers alike.
  if (!result.same_size) return result;
  result.identical = pixel_hash(actual) == pixel_hash(reference);
  size_t pixels = actual.size() / 3;
  for (size_t pixel = 0; pixel < pixels; pixel++) {
    int difference = channel_difference(actual, reference, pixel);
    result.largest_difference = std::max(result.largest_difference, difference);
    if (difference > tolerance) result.differing_pixels++;
  }
  // The cap is inclusive: of 57600 pixels 288 may differ, 289 may not. How far off those pixels
  // are does not matter.
  result.agrees = result.identical ||
                  static_cast<double>(result.differing_pixels) <= GOLDEN_MAX_DIFFERING_SHARE * static_cast<double>(pixels);
  return result;
}

std::vector<uint8_t> difference_image(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& reference,
                                      int tolerance) {
  std::vector<uint8_t> image(reference.size());
  // Only the part both buffers hold is compared; the rest of the image stays black.
  size_t pixels = std::min(actual.size(), reference.size()) / 3;
  for (size_t pixel = 0; pixel < pixels; pixel++) {
    int difference = channel_difference(actual, reference, pixel);
    const uint8_t* ref = &reference[pixel * 3];
    // A quarter of the mean: white gives 765 / 12 = 63, darker than any red mark.
    uint8_t grey = static_cast<uint8_t>((ref[0] + ref[1] + ref[2]) / 12);
    uint8_t* out = &image[pixel * 3];
    if (difference > tolerance) {
      // A difference of 30 gives 188; from 64 on the red stays at 255.
      out[0] = static_cast<uint8_t>(std::min(255, 128 + 2 * difference));
      out[1] = out[2] = 0;
    } else {
      out[0] = out[1] = out[2] = grey;
    }
  }
  return image;
}
