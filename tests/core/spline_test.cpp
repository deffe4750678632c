// The Catmull-Rom path evaluator: end points, exact hits on control points, the four-point
// case, and the last segment of an open path and every segment of a closed one reading nothing
// outside the array (the array ends at a page that cannot be read).
// Leans on core/spline.h and POSIX mmap/mprotect.
#include "core/spline.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

namespace {

Splinept point(float x, float y, float z) { return {0, {x, y, z}}; }

void expect_vec3(Vec3 actual, Vec3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// A path placed so that its last point ends exactly where a PROT_NONE page begins: a read past
// the array is a segmentation fault, not a silent wrong value.
struct GuardedPath {
  unsigned char* region = nullptr;
  size_t page = 0;
  Splinept* points = nullptr;

  explicit GuardedPath(int count) {
    page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, page * 3, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
    region = static_cast<unsigned char*>(mapped);
    mprotect(region, page, PROT_NONE);
    mprotect(region + page * 2, page, PROT_NONE);
    points = reinterpret_cast<Splinept*>(region + page * 2) - count;
    for (int i = 0; i < count; i++) points[i] = point(static_cast<float>(i), static_cast<float>(i * i), -1);
  }
  ~GuardedPath() {
    if (region) munmap(region, page * 3);
  }
};

TEST(SplinePoint, StartsOnTheFirstPointAndHitsPointKAtKPlusOneOverCount) {
  const Splinept path[] = {point(1, 2, 3), point(4, -1, 0), point(9, 5, 2), point(-3, 7, 1), point(6, 0, 8)};
  const int count = 5;
  expect_vec3(spline_point(0, path, count), path[0].value);
  for (int k = 0; k < count - 1; k++) {
    SCOPED_TRACE(k);
    expect_vec3(spline_point(static_cast<float>(k + 1) / count, path, count), path[k].value);
  }
}

TEST(SplinePoint, FourPointPathAtOneHalfIsPointOne) {
  const Splinept path[] = {point(0, 0, 0), point(2, 3, 4), point(5, 5, 5), point(9, 1, 0)};
  expect_vec3(spline_point(0.5f, path, 4), path[1].value);
}

// With u = 0.5 in a middle segment the plain Catmull-Rom weights are -1/16, 9/16, 9/16, -1/16.
TEST(SplinePoint, MiddleSegmentUsesCatmullRomWeights) {
  const Splinept path[] = {point(0, 0, 0),  point(16, 0, 0), point(32, 16, 0), point(48, 0, 0),
                           point(64, 0, 0), point(80, 0, 0), point(96, 0, 0),  point(112, 0, 0)};
  Vec3 v = spline_point(3.5f / 8, path, 8);
  EXPECT_EQ(v.x, 40.0f);
  EXPECT_EQ(v.y, 9.0f);
}

// In the last segment the end point is used twice with its weight doubled; the weights still sum
// to 1, so a constant path stays constant.
TEST(SplinePoint, LastSegmentReadsNothingPastTheArray) {
  const int count = 8;
  GuardedPath guarded(count);
  ASSERT_NE(guarded.points, nullptr);
  const float ts[] = {7.0f / 8, 0.9f, 0.95f, 0.999f, 15.0f / 16};
  for (float t : ts) {
    Vec3 v = spline_point(t, guarded.points, count);
    EXPECT_EQ(v.z, -1.0f) << t;
    EXPECT_GE(v.x, 6.0f) << t;
    EXPECT_LE(v.x, 7.0f) << t;
  }
  expect_vec3(spline_point(1, guarded.points, count), guarded.points[0].value);
}

// A t just above -1 puts the segment at 1 - count, where a plain remainder would give index -1;
// the zero page before the array would then pull z away from -1.
TEST(SplinePointLoop, WrapsAroundAndStaysInsideForAnyT) {
  const int count = 8;
  GuardedPath guarded(count);
  ASSERT_NE(guarded.points, nullptr);
  expect_vec3(spline_point_loop(1.0f / count, guarded.points, count), guarded.points[0].value);
  expect_vec3(spline_point_loop(0, guarded.points, count), guarded.points[count - 1].value);
  const float ts[] = {0.99f, -0.01f, -0.8f, -0.9f, -0.99f, -1.5f, 2.3f};
  for (float t : ts) EXPECT_EQ(spline_point_loop(t, guarded.points, count).z, -1.0f) << t;
}

}  // namespace
