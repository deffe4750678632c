// Shaping curves of demo time and small integer helpers: easing, waves, powers, pattern windows,
// power-of-two rounding and index clamping.
// Leans on the C math library (double-precision pow, cos and fmod).
#include "core/math.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

}  // namespace

float ease_cos(float x) {
  if (x < 0) return 0;
  if (x > 1) return 1;
  return static_cast<float>(1.0 - (std::cos(x * PI) * 0.5 + 0.5));
}

float triangle_wave(float x) {
  float a = static_cast<float>(std::fmod(std::fabs(static_cast<double>(x)), 2.0));
  if (a <= 1) return static_cast<float>((a - 0.5) * 2.0);
  return static_cast<float>((2.0 - a - 0.5) * 2.0);
}

// fmod keeps the sign of x, so negative inputs give a negative a and fall in the first branch.
float triangle01(float x) {
  float a = static_cast<float>(std::fmod(static_cast<double>(x), 1.0));
  if (a <= 0.5f) return a * 2;
  float rest = 1.0f - a;
  return rest * 2;
}

float ease_pow(float x, float k) {
  if (x >= 0.5f) return static_cast<float>(std::pow((x - 0.5) * 2.0, static_cast<double>(k)) * 0.5 + 0.5);
  return static_cast<float>(std::pow(x * 2.0, 1.0 / k) * 0.5);
}

float signed_pow(float x, float e) {
  if (x < 0) return static_cast<float>(-std::pow(-static_cast<double>(x), static_cast<double>(e)));
  if (x == 0) return 0;
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(e)));
}

float pattern_window(float x) {
  float a = static_cast<float>(std::fmod(std::fmod(static_cast<double>(x), 16.0) + 16.0, 16.0));
  int unit = static_cast<int>(a);
  if (unit == 7) return a - 7;
  if (unit >= 8 && unit <= 14) return 1;
  if (unit == 15) return 16 - a;
  return 0;
}

float snap_down(float x, float step) {
  return static_cast<float>(x - std::fmod(static_cast<double>(x), static_cast<double>(step)));
}

// Every k is tried, as the texture code has always done; the ranges do not overlap, so at most
// one k matches.
int next_pow2(int n) {
  int result = 0;
  for (int k = 1; k <= 16; k++) {
    int below = static_cast<int>(std::pow(2.0, k - 1));
    int power = static_cast<int>(std::pow(2.0, k));
    if (below < n && n <= power) result = power;
  }
  return result;
}

int clamp_index(int a, int b) {
  if (a < 0) return 0;
  return a < b ? a : b;
}

int wrap_index(int a, int b) { return (a + b) % b; }
