// Sphere-occlusion shading against a pair-by-pair reference, segment phases, per-vertex feature
// sizes and the choice of the tangent coordinate set.
// Leans on geometry/sphere_shading.h, geometry/particle_ops.h and gl/mesh_arrays.h.
#include "geometry/sphere_shading.h"

#include "core/scratch_pool.h"
#include "gl/mesh_arrays.h"
#include "geometry/particle_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The slow reference: tests each particle against each sphere and returns three equal channels a
// particle. It calls the same sphere_occludes and multiplies by the same factor once per occluder,
// so the order of spheres cannot alter a bit and results may be compared exactly.
std::vector<float> brute_force_shades(const std::vector<float>& particles, const std::vector<float>& spheres,
                                      const float* light, float radius, float factor) {
  int np = (int)particles.size() / 3, ns = (int)spheres.size() / 3;
  std::vector<float> colours;
  for (int p = 0; p < np; p++) {
    float particle[4];
    direction_and_distance(light, &particles[3 * p], particle);
    float shade = 1;
    for (int s = 0; s < ns; s++) {
      float sphere[4];
      direction_and_distance(light, &spheres[3 * s], sphere);
      if (sphere_occludes(sphere, particle, radius)) shade *= factor;
    }
    // Clamped once, after all spheres have been multiplied in, so a factor above 1 ends at 1 and a
    // negative one at 0 or above.
    shade = shade < 0 ? 0 : (shade > 1 ? 1 : shade);
    colours.insert(colours.end(), {shade, shade, shade});
  }
  return colours;
}

// Takes the generator by pointer so that its state moves on; successive calls give different
// points while the whole sequence still follows from the seed.
std::vector<float> random_points(std::mt19937* generator, int count, float extent) {
  std::uniform_real_distribution<float> distribution(-extent, extent);
  std::vector<float> points;
  for (int i = 0; i < 3 * count; i++) points.push_back(distribution(*generator));
  return points;
}

std::vector<float> shade(const std::vector<float>& particles, const std::vector<float>& spheres, const float* light,
                         float radius, float factor) {
  float* colours = shade_particles_by_spheres(particles.data(), (int)particles.size() / 3, spheres.data(),
                                              (int)spheres.size() / 3, light, radius, factor);
  // The result is a heap array owned by the caller, with three colour floats for each particle,
  // hence as many floats as there are coordinates. It is copied before being freed.
  std::vector<float> result(colours, colours + particles.size());
  free(colours);
  return result;
}

TEST(SphereShading, RecursionAgreesWithEveryPairOnRandomScenes) {
  std::mt19937 generator(7);
  const float radii[] = {0.05f, 0.3f, 1.5f};
  int occluded = 0;
  for (int round = 0; round < 12; round++) {
    // The light's x moves from -3 to 2.5 over the rounds while the scenes grow from 400 particles
    // and 30 spheres to 2050 and 140, so the recursion meets many shapes of input.
    const float light[3] = {0.5f * round - 3, 1, -2};
    std::vector<float> particles = random_points(&generator, 400 + 150 * round, 6);
    std::vector<float> spheres = random_points(&generator, 30 + 10 * round, 4);
    float radius = radii[round % 3];
    std::vector<float> expected = brute_force_shades(particles, spheres, light, radius, 0.7f);
    ASSERT_EQ(shade(particles, spheres, light, radius, 0.7f), expected) << "round " << round;
    // Counts colour channels, three for each darkened particle, so passing 1000 takes at least 334
    // particles in shadow.
    for (float value : expected) occluded += value < 1;
    EXPECT_EQ(scratch_in_use(), 0u);
  }
  EXPECT_GT(occluded, 1000) << "the scenes must actually occlude";
}

// Mirror pairs make the directions sum along the x axis, where the first splitting plane has no
// normal; the shades must still be the pairwise ones.
TEST(SphereShading, DirectionsSummingAlongXStillShadeEveryPair) {
  std::mt19937 generator(3);
  std::vector<float> half = random_points(&generator, 300, 3);
  std::vector<float> particles;
  for (size_t i = 0; i < half.size(); i += 3) {
    float x = -4 - std::abs(half[i]);
    // With the light at the origin, (x, y, z) and (x, -y, -z) lie equally far away, so their
    // directions add up to a vector along x alone. Keeping x at -4 or below leaves the spheres
    // between light and particles.
    particles.insert(particles.end(), {x, half[i + 1], half[i + 2], x, -half[i + 1], -half[i + 2]});
  }
  std::vector<float> spheres = {-1, 0, 0, -2, 0.2f, 0.1f, -1.5f, -0.3f, 0.4f};
  const float light[3] = {0, 0, 0};
  std::vector<float> expected = brute_force_shades(particles, spheres, light, 0.5f, 0.5f);
  EXPECT_EQ(shade(particles, spheres, light, 0.5f, 0.5f), expected);
  int darkened = 0;
  for (float value : expected) darkened += value < 1;
  EXPECT_GT(darkened, 10);
}

TEST(SphereShading, ShadesClampAndMultiplyPerSphere) {
  const float light[3] = {0, 0, 0};
  const std::vector<float> particles = {0, 0, 10, 0, 0, -10};
  const std::vector<float> spheres = {0, 0, 3, 0, 0, 5};  // both between the light and particle 0
  EXPECT_EQ(shade(particles, spheres, light, 0.5f, 0.5f), (std::vector<float>{0.25f, 0.25f, 0.25f, 1, 1, 1}));
  // Two occluders at factor 3 would give 9, which clamps to 1. Above, 0.5 * 0.5 gives 0.25, and
  // the particle on the other side of the light stays at 1.
  EXPECT_EQ(shade(particles, spheres, light, 0.5f, 3.0f), (std::vector<float>{1, 1, 1, 1, 1, 1}));
}

struct PhaseCase {
  const char* name;
  float point[3];
  int frames;
  float x;
  float clamped;
  float unclamped;
};

TEST(SegmentPhase, ValuesAlongTheSegment) {
  const float start[3] = {0, 0, 0}, end[3] = {2, 0, 0};
  // The values fit the part of the segment still ahead, divided by x: halfway with x = 2 is 0.5 /
  // 2 = 0.25. Near the start 0.9 is lowered to 3 / 4; with one frame 0.9 / 0.5 = 1.8 is lowered to
  // 1. The offset of 5 in y has no effect, as the point is projected onto the segment.
  const PhaseCase cases[] = {
      {"at the start", {0, 0, 0}, 4, 1, 0, 0},
      {"halfway", {1, 5, 0}, 4, 1, 0.5f, 0.5f},
      {"halfway, x = 2", {1, 0, 0}, 4, 2, 0.25f, 0.25f},
      {"near the start, lowered to (F - 1) / F", {0.2f, 0, 0}, 4, 1, 0.75f, 0.75f},
      {"one frame: lowered to 1", {0.2f, 0, 0}, 1, 0.5f, 1, 1},
      {"at the end", {2, 0, 0}, 4, 1, 0, 0},
      {"behind the start", {-1, 0, 0}, 4, 1, 0, 0},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    float clamped, unclamped;
    segment_phase(c.frames, c.point, &clamped, 1, start, end, c.x);
    segment_phase_unclamped(c.frames, c.point, &unclamped, 1, start, end, c.x);
    EXPECT_FLOAT_EQ(clamped, c.clamped);
    EXPECT_FLOAT_EQ(unclamped, c.unclamped);
  }
}

TEST(VectorHelpers, LengthsAndDirections) {
  // The fourth slot is output only: 99 is overwritten by the length, sqrt(9 + 16) = 5.
  float v[4] = {3, 0, 4, 99};
  normalize_with_length(v);
  EXPECT_FLOAT_EQ(v[0], 0.6f);
  EXPECT_FLOAT_EQ(v[2], 0.8f);
  EXPECT_FLOAT_EQ(v[3], 5);
  const float a[3] = {1, 2, 3}, b[3] = {1, 2, 1};
  float out[4];
  direction_and_distance(a, b, out);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0, 1, 2}));
  // Coinciding points have no direction; the result must be all zeros and not the NaN of a
  // division by zero.
  direction_and_distance(a, a, out);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(dot3(a, b), 8);
}

// Two right triangles sharing an edge; vertex 4 is used by none.
TEST(FeatureSizes, MeanQuarterPerimeterPerVertex) {
  // Room for seven vertices although five are given: with the last argument true, one vertex per
  // triangle is appended to positions and normals, and vertex_count grows from 5 to 7 through its
  // pointer.
  float positions[3 * 7] = {0, 0, 0, 3, 0, 0, 0, 4, 0, 3, 4, 0, 9, 9, 9};
  float normals[3 * 7] = {};
  const int indices[6] = {0, 1, 2, 1, 3, 2};
  int vertex_count = 5;
  float* sizes = vertex_feature_sizes(positions, normals, &vertex_count, indices, 2, 1, -1.0f, false);
  EXPECT_EQ(vertex_count, 5);
  // Each triangle has perimeter 3 + 4 + 5 = 12, a quarter of it 3.
  EXPECT_EQ(std::vector<float>(sizes, sizes + 6), (std::vector<float>{3, 3, 3, 3, -1, -1}));
  free(sizes);

  vertex_count = 5;
  sizes = vertex_feature_sizes(positions, normals, &vertex_count, indices, 2, 0, -1.0f, true);
  EXPECT_EQ(vertex_count, 7);
  EXPECT_FLOAT_EQ(sizes[5], 3);
  EXPECT_FLOAT_EQ(normals[3 * 5 + 2], 1) << "counter-clockwise in the xy plane faces +z";
  EXPECT_FLOAT_EQ(positions[3 * 5], 1);
  // The appended vertex sits at the mean of the corners (0, 0), (3, 0) and (0, 4), which is (1,
  // 4/3), before the shift along z.
  EXPECT_NEAR(positions[3 * 5 + 1], 4.0f / 3, 1e-6);
  EXPECT_FLOAT_EQ(positions[3 * 5 + 2], -0.3f) << "moved against the face normal";
  free(sizes);
}

TEST(TangentSet, SevenWithEightSetsElseTheHighest) {
  EXPECT_EQ(tangent_set_for(8), 7);
  // More sets than eight still give 7 and not the highest, 31; below eight the answer is the count
  // less one.
  EXPECT_EQ(tangent_set_for(32), 7);
  EXPECT_EQ(tangent_set_for(4), 3);
  EXPECT_EQ(tangent_set_for(1), 0);
}

}  // namespace
