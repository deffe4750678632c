// A lens blur with a pentagonal aperture whose disc is brighter towards its rim, in linear light
// with highlights boosted, as out-of-focus highlights look through a real lens.
// Leans on image/linear_light.h and the scratch pool for its planes.
#include "image/lens_blur.h"
#include "image/linear_light.h"

#include "core/scratch_pool.h"

#include <algorithm>
#include <cmath>

namespace {

// The five blade directions of the aperture, in radians.
constexpr float BLADE_ANGLES[5] = {2.5f, 3.76f, 5.02f, 6.28f, 7.54f};

struct Tap {
  int dx;
  int dy;
  float weight;
};

// Distance from the centre in the aperture's pentagonal metric; the odd offsets keep the
// pentagon from sitting symmetrically on the texel grid.
float aperture_distance(int x, int y, int n) {
  float dx = x - n - 2 + 0.23f;
  float dy = y - n - 2 + 0.17f;
  float distance = -INFINITY;
  for (float a : BLADE_ANGLES) distance = std::max(distance, std::cos(a) * dy + std::sin(a) * dx);
  return distance;
}

// The non-zero cells of the (2n + 4)^2 kernel, normalised to sum 1; returns their count.
int build_taps(Tap* taps, float radius, int n) {
  int size = 2 * n + 4;
  int count = 0;
  float sum = 0.0f;
  for (int y = 0; y < size; y++) {
    for (int x = 0; x < size; x++) {
      float distance = aperture_distance(x, y, n);
      float edge = std::clamp(2.0f * (radius - 1.1f * distance), 0.0f, 1.0f);
      float weight = (1.1f * distance * 3.0f + radius) * edge;
      if (weight == 0.0f) continue;
      taps[count++] = {x - n - 2, y - n - 2, weight};
      sum += weight;
    }
  }
  for (int i = 0; i < count; i++) taps[i].weight /= sum;
  return count;
}

// Texels outside the image contribute nothing.
void convolve(const float* in, float* out, int width, int height, const Tap* taps, int count) {
  std::fill(out, out + static_cast<long>(width) * height, 0.0f);
  for (int i = 0; i < count; i++) {
    const Tap& tap = taps[i];
    int x0 = std::max(0, -tap.dx);
    int x1 = std::min(width, width - tap.dx);
    for (int y = 0; y < height; y++) {
      int source_y = y + tap.dy;
      if (source_y < 0 || source_y >= height) continue;
      const float* source = in + static_cast<long>(source_y) * width + tap.dx;
      float* row = out + static_cast<long>(y) * width;
      for (int x = x0; x < x1; x++) row[x] += tap.weight * source[x];
    }
  }
}

}  // namespace

void lens_blur(const unsigned char* source, unsigned char* destination, float relative_radius, int width,
               int height) {
  float radius = relative_radius * width;
  int n = static_cast<int>(radius);
  void* mark = tempmalloc(0);
  Tap* taps = static_cast<Tap*>(tempmalloc(sizeof(Tap) * (2 * n + 4) * (2 * n + 4)));
  int count = build_taps(taps, radius, n);
  long texels = static_cast<long>(width) * height;
  float* plane = static_cast<float*>(tempmalloc(sizeof(float) * texels));
  float* blurred = static_cast<float*>(tempmalloc(sizeof(float) * texels));
  for (int channel = 0; channel < 4; channel++) {
    bool colour = channel < 3;
    channel_to_linear(plane, source + channel, 4, static_cast<int>(texels), colour, colour);
    convolve(plane, blurred, width, height, taps, count);
    linear_to_channel(destination + channel, 4, blurred, static_cast<int>(texels), colour);
  }
  tmpfree(mark);
}
