// The math helpers as tables of cases: the generator's sequence and its rounding to 1.0, the
// shaping curves, the table sine on both sides of zero, power-of-two rounding and normals.
// Leans on core/math.h only.
#include "core/math.h"
#include "core/vec3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each step makes the seed seed * 69069 + 1 modulo 2^32, and the value is the top 15 bits of the
// new seed. The first two seeds, 1 and 69070, are below 2^17 and so give 0; 475628535 >> 17 gives
// 3628.
TEST(Random, Rand15FromSeedZeroAndItsSeeds) {
  const struct {
    int value;
    uint32_t seed;
  } steps[] = {{0, 1u}, {0, 69070u}, {3628, 475628535u}, {25004, 3277404108u}};
  // The seed is global, so each test sets it before drawing instead of relying on the order of the
  // tests.
  rand_seed = 0;
  for (const auto& step : steps) {
    EXPECT_EQ(rand15(), step.value);
    EXPECT_EQ(rand_seed, step.seed);
  }
}

TEST(Random, FrandAndRand8ReadTheNewSeed) {
  // This seed steps to 4294967295, the largest there is. Divided by 2^32 it rounds to 1.0 in
  // float, so callers of frand() cannot count on a result below 1.
  rand_seed = 3023745526u;
  EXPECT_EQ(frand(), 1.0f);
  EXPECT_EQ(rand_seed, 4294967295u);
  rand_seed = 0;
  EXPECT_EQ(frand(), 1.0f / 4294967296.0f);
  rand_seed = 3277404108u;
  // The top 8 bits of the stepped seed, worked out here in 32-bit unsigned arithmetic that wraps
  // as the generator does.
  EXPECT_EQ(rand8(), static_cast<int>((3277404108u * 69069u + 1u) >> 24));
}

struct CurveCase {
  float (*curve)(float);
  // Kept beside the pointer so that a failing case can print which curve it ran.
  const char* name;
  float x;
  float expected;
};

TEST(ShapingCurves, TableOfCases) {
  // ease_cos holds at 0 and 1 outside that range, while triangle01 goes negative below zero: -0.25
  // gives -0.5. triangle_wave repeats every 2. pattern_window gives 0.75 both at 15.25 and at
  // -0.75, which is 16 lower.
  const CurveCase cases[] = {
      {ease_cos, "ease_cos", -0.5f, 0},
      {ease_cos, "ease_cos", 0, 0},
      {ease_cos, "ease_cos", 0.25f, 0.1464466154575348f},
      {ease_cos, "ease_cos", 0.5f, 0.5f},
      {ease_cos, "ease_cos", 1, 1},
      {ease_cos, "ease_cos", 3, 1},
      {triangle_wave, "triangle_wave", 0, -1},
      {triangle_wave, "triangle_wave", 0.5f, 0},
      {triangle_wave, "triangle_wave", 1, 1},
      {triangle_wave, "triangle_wave", 1.5f, 0},
      {triangle_wave, "triangle_wave", 2, -1},
      {triangle_wave, "triangle_wave", -0.5f, 0},
      {triangle_wave, "triangle_wave", -1, 1},
      {triangle01, "triangle01", 0, 0},
      {triangle01, "triangle01", 0.25f, 0.5f},
      {triangle01, "triangle01", 0.5f, 1},
      {triangle01, "triangle01", 0.75f, 0.5f},
      {triangle01, "triangle01", 1, 0},
      {triangle01, "triangle01", -0.25f, -0.5f},
      {pattern_window, "pattern_window", 3, 0},
      {pattern_window, "pattern_window", 7.5f, 0.5f},
      {pattern_window, "pattern_window", 10, 1},
      {pattern_window, "pattern_window", 15.25f, 0.75f},
      {pattern_window, "pattern_window", -0.75f, 0.75f},
  };
  for (const CurveCase& c : cases) EXPECT_EQ(c.curve(c.x), c.expected) << c.name << "(" << c.x << ")";
}

// Entry 512 is sin(pi / 2); below zero the index truncates toward zero and the formula
// extrapolates the neighbouring segment, which the exact sine does not match.
TEST(TableSin, QuarterTurnAndNegativeTurns) {
  // With 2048 entries a turn, 1.3 falls 0.4 past entry 614 after wrapping, and interpolation lands
  // just under the exact 0.9510565. -0.3 is entry -614.4, where extrapolation lands just beyond it
  // in size. The two results therefore differ in more than sign.
  const struct {
    float turns;
    float expected;
  } cases[] = {
      {0.25f, 1.0f},
      {-0.25f, -1.0f},
      {-0.5f / 2048, -0.0015339783858507872f},
      {-0.3f, -0.9510590434074402f},
      {1.3f, 0.9510555267333984f},
  };
  for (const auto& c : cases) EXPECT_EQ(table_sin(c.turns), c.expected) << c.turns;
  EXPECT_NE(table_sin(-0.5f / 2048), static_cast<float>(std::sin(-M_PI / 2048)));
}

TEST(Integers, NextPow2ClampAndWrap) {
  // Powers of two from 2 to 65536 come back unchanged and values between them go up. Inputs below
  // 2 or above 65536 give 0, so a caller has to expect 0 as a result.
  const int pow2_cases[][2] = {{0, 0},       {1, 0},         {2, 2},        {3, 4},        {1024, 1024},
                               {1025, 2048}, {65536, 65536}, {65537, 0},    {-5, 0}};
  for (const auto& c : pow2_cases) EXPECT_EQ(next_pow2(c[0]), c[1]) << c[0];
  EXPECT_EQ(clamp_index(-3, 10), 0);
  EXPECT_EQ(clamp_index(4, 10), 4);
  // The limit itself is a valid result of clamp_index, whereas wrap_index with 8 stays within 0 to
  // 7.
  EXPECT_EQ(clamp_index(12, 10), 10);
  EXPECT_EQ(wrap_index(-1, 8), 7);
  EXPECT_EQ(wrap_index(9, 8), 1);
}

TEST(Powers, EasePowSignedPowAndSnapDown) {
  EXPECT_EQ(ease_pow(0.75f, 2), 0.625f);
  EXPECT_EQ(ease_pow(0.125f, 0.5f), 0.03125f);
  EXPECT_EQ(signed_pow(-2, 3), -8.0f);
  // A plain pow(0, -1) would be infinite; zero has to stay zero even for a negative exponent.
  EXPECT_EQ(signed_pow(0, -1), 0.0f);
  EXPECT_EQ(signed_pow(4, 0.5f), 2.0f);
  EXPECT_EQ(snap_down(7.5f, 2), 6.0f);
  // Snapping goes toward zero, not downward: a floor would give -8 here.
  EXPECT_EQ(snap_down(-7.5f, 2), -6.0f);
}

// (p0 - p2) x (p1 - p2) = (0, 1, 3): the float reciprocal of sqrt(10) gives a z that an exact
// division would round one step higher.
TEST(Vec3Ops, TriangleNormalScalesByTheFloatReciprocal) {
  // The order of the points sets the direction: exchanging p0 and p1 would turn the normal to the
  // opposite side.
  Vec3 p0 = {2, 1, 1}, p1 = {1, 4, 0}, p2 = {1, 1, 1}, n;
  triangle_normal(&p0, &p1, &p2, &n);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.3162277638912201f);
  EXPECT_EQ(n.z, 0.9486832618713379f);
  EXPECT_NE(n.z, static_cast<float>(3 / std::sqrt(10.0)));
}

TEST(Vec3Ops, ArithmeticAndRotations) {
  Vec3 a = {1, 2, 3}, b = {3, 6, 9};
  // The factor is the weight of the first vector: x is 0.25 * 1 + 0.75 * 3 = 2.5. Read as the
  // share of b it would give 1.5.
  Vec3 mixed = vec3_mix(a, b, 0.25f);
  EXPECT_EQ(mixed.x, 2.5f);
  EXPECT_EQ(mixed.z, 7.5f);
  Vec3 mid = vec3_mid(a, b);
  EXPECT_EQ(mid.y, 4.0f);
  EXPECT_EQ(vec3_scale(a, 2).z, 6.0f);
  EXPECT_EQ(vec3_mul(a, b).y, 12.0f);
  const float quarter = static_cast<float>(M_PI / 2);
  // Positive quarter turns carry x to y, y to z and z to x. The float angle is not exactly pi / 2,
  // so the component that should vanish is compared with a tolerance.
  Vec3 x = rotate_z({1, 0, 0}, quarter);
  EXPECT_NEAR(x.x, 0, 1e-7);
  EXPECT_EQ(x.y, 1.0f);
  Vec3 y = rotate_x({0, 1, 0}, quarter);
  EXPECT_EQ(y.z, 1.0f);
  Vec3 z = rotate_y({0, 0, 1}, quarter);
  EXPECT_EQ(z.x, 1.0f);
}

TEST(Vec3Ops, TransformPointsByAColumnMajorMatrix) {
  // Every four values are one column, the last being the translation (10, 20, 30). The point (0,
  // 2, 3) turns to (-2, 0, 3) and moves to (8, 20, 33).
  const float m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  const Vec3 in[2] = {{1, 0, 0}, {0, 2, 3}};
  Vec3 out[2];
  transform_points_by(in, out, 2, m);
  EXPECT_EQ(out[0].x, 10.0f);
  EXPECT_EQ(out[0].y, 21.0f);
  EXPECT_EQ(out[1].x, 8.0f);
  EXPECT_EQ(out[1].y, 20.0f);
  EXPECT_EQ(out[1].z, 33.0f);
}

}  // namespace
