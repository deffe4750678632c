// Conversions between 8-bit channels and linear-light floats, used by the filtered mipmaps and
// the lens blur.
// Leans on the C math library.
#include "image/linear_light.h"

#include <cmath>

namespace {

// 255.9 rather than 256 keeps 1.0 at 255 while a value just below a step still truncates down.
constexpr float BYTE_SCALE = 255.9f;
constexpr float BOOST_KNEE = 0.85f;

unsigned char to_byte(float v) {
  if (!(v > 0.0f)) return 0;
  float scaled = v * BYTE_SCALE;
  return scaled >= 255.0f ? 255 : static_cast<unsigned char>(static_cast<int>(scaled));
}

}  // namespace

// The boost lifts highlights above 0.85 so that bright spots stay bright after spreading.
void channel_to_linear(float* out, const unsigned char* in, int stride, int count, bool square, bool boost) {
  for (int i = 0; i < count; i++) {
    float v = in[static_cast<long>(i) * stride] / 255.0f;
    if (boost && v > BOOST_KNEE) {
      float excess = v - BOOST_KNEE;
      v = v + 20.0f * (excess * excess);
    }
    if (square) v = v * v;
    out[i] = v;
  }
}

void linear_to_channel(unsigned char* out, int stride, const float* in, int count, bool square) {
  for (int i = 0; i < count; i++) {
    float v = in[i];
    out[static_cast<long>(i) * stride] = to_byte(square && v > 0.0f ? std::sqrt(v) : v);
  }
}
