// The high-quality mipmap chain for textures made once: every channel is filtered in linear light
// with a 16-tap windowed-sinc kernel and halved, one axis at a time, down to 1 x 1.
// Leans on the scratch pool for all temporary memory and on image/linear_light.h.
#include "image/linear_light.h"
#include "image/mipmap_filters.h"

#include "core/scratch_pool.h"

#include <algorithm>
#include <cmath>

float mip_kernel[16];

namespace {

constexpr int TAPS = 16;
// The kernel's centre lies half-way between taps 7 and 8, so output texel i sits between input
// texels 2i and 2i + 1: input 2i + 8 - j meets tap j.
constexpr int TAP_SHIFT = 8;
constexpr float SINC_STEP = 1.4279966f;  // pi / 2.2 in single precision
constexpr double WINDOW_STEP = M_PI / 16.0;

// sin(x)/x under a cos^2 window; normalised, with small negative lobes.
void build_kernel() {
  float sum = 0.0f;
  for (int i = 0; i < TAPS; i++) {
    float d = i - 7.5f;
    float x = std::fabs(d * SINC_STEP);
    float sinc = x < 0.0001f ? 1.0f : std::sin(x) / x;
    double window = std::cos(d * WINDOW_STEP);
    mip_kernel[i] = static_cast<float>(sinc * (window * window));
    sum += mip_kernel[i];
  }
  float reciprocal = 1.0f / sum;
  for (float& k : mip_kernel) k *= reciprocal;
}

// Taps j whose input index 2 * out + TAP_SHIFT - j lies inside 0..size-1; outside counts as 0.
void tap_range(int out, int size, int* first, int* last) {
  int centre = 2 * out + TAP_SHIFT;
  *first = std::max(0, centre - (size - 1));
  *last = std::min(TAPS - 1, centre);
}

// width x height -> width x height/2, summing taps in increasing order.
void halve_rows(const float* __restrict in, float* __restrict out, int width, int height) {
  for (int r = 0; r < height / 2; r++) {
    float* row = out + static_cast<long>(r) * width;
    std::fill(row, row + width, 0.0f);
    int first, last;
    tap_range(r, height, &first, &last);
    for (int j = first; j <= last; j++) {
      const float* source = in + static_cast<long>(2 * r + TAP_SHIFT - j) * width;
      float k = mip_kernel[j];
      for (int x = 0; x < width; x++) row[x] += k * source[x];
    }
  }
}

// width x height -> width/2 x height.
void halve_columns(const float* __restrict in, float* __restrict out, int width, int height) {
  int half = width / 2;
  for (int r = 0; r < height; r++) {
    const float* source = in + static_cast<long>(r) * width;
    float* row = out + static_cast<long>(r) * half;
    for (int q = 0; q < half; q++) {
      int first, last;
      tap_range(q, width, &first, &last);
      float sum = 0.0f;
      for (int j = first; j <= last; j++) sum += mip_kernel[j] * source[2 * q + TAP_SHIFT - j];
      row[q] = sum;
    }
  }
}

// One channel of the level in the front of the block becomes the next level's channel, packed at
// the new width; the other channels' bytes are left alone, so the rewrite in place is safe.
void halve_channel(unsigned char* pixels, int channel, int width, int height, float* plane, float* work) {
  bool colour = channel < 3;
  channel_to_linear(plane, pixels + channel, 4, width * height, colour, false);
  float* current = plane;
  float* spare = work;
  if (height > 1) {
    halve_rows(current, spare, width, height);
    std::swap(current, spare);
    height /= 2;
  }
  if (width > 1) {
    halve_columns(current, spare, width, height);
    std::swap(current, spare);
    width /= 2;
  }
  linear_to_channel(pixels + channel, 4, current, width * height, colour);
}

}  // namespace

void filtered_mipmap_chain(int width, int height, unsigned char* pixels, MipmapSink sink, void* user) {
  build_kernel();
  void* mark = tempmalloc(0);
  float* plane = static_cast<float*>(tempmalloc(sizeof(float) * width * height));
  float* work = static_cast<float*>(tempmalloc(static_cast<size_t>(4 * width + 64) * (height + 16)));
  sink(0, width, height, pixels, user);
  int level = 0;
  do {
    for (int channel = 0; channel < 4; channel++) halve_channel(pixels, channel, width, height, plane, work);
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    sink(++level, width, height, pixels, user);
  } while (width > 1 || height > 1);
  tmpfree(mark);
}
