// Small shaping helpers shared by the timeline and the scenes: clamps, the table sine of an angle
// in radians and the blink at every whole pattern. Leans on core/math.h.
#pragma once

#include "core/math.h"

#include <algorithm>
#include <cmath>

constexpr double SHOW_PI = 3.14159265358979323846;
// Radians to the full turns that table_sin takes.
constexpr double RADIANS_TO_TURNS = 0.15915494309189535;

inline float clampf(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }
inline float clamp01(float x) { return clampf(x, 0.0f, 1.0f); }
inline float sin_rad(float radians) { return table_sin((float)(radians * RADIANS_TO_TURNS)); }
// Two draws multiplied, drawn in order (the operands of a product have no fixed order of evaluation).
inline float frand_product(RandomState* random) {
  float r = frand(random);
  return r * frand(random);
}
// sin(r i + r' t) for two fresh draws r then r': a swing through zero at its own phase and pace.
inline float random_swing(RandomState* random, int i, float t) {
  float r = frand(random);
  float r2 = frand(random);
  return sin_rad(r * (float)i + r2 * t);
}
// (0.5 + 0.5 cos(2 pi x))^512 in double precision: 1 at every whole pattern, a sharp blink.
inline float pattern_pulse(float x) { return (float)std::pow(0.5 + 0.5 * std::cos(2.0 * SHOW_PI * (double)x), 512.0); }
