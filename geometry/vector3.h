// Three-float vector helpers on plain arrays, shared by the builders of this folder.
// Leans on the C math library only.
#pragma once

#include <cmath>

inline float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline void cross3(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Unit length in place; false, leaving v as it is, when v has no direction to keep.
inline bool normalize3(float* v) {
  float length = std::sqrt(dot3(v, v));
  float inverse = 1.0f / length;
  if (!(length > 0) || !std::isfinite(inverse)) return false;
  v[0] *= inverse;
  v[1] *= inverse;
  v[2] *= inverse;
  return true;
}
