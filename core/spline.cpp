// Uniform Catmull-Rom evaluation of recorded paths, open (clamped ends) and closed (wrapping).
// Leans on core/vec3.h.
#include "core/spline.h"

#include <cmath>

namespace {

struct SplineSegment {
  int c;     // index of the segment's end point, before clamping or wrapping
  double u;  // position within the segment, 0 at its start point
};

// a is exact in double for any count below 2^29; u comes from the float-rounded a, so a t of
// (k + 1) / count lands exactly on a point even when t itself was rounded down.
SplineSegment locate(float t, int count) {
  double a = static_cast<double>(count) * t;
  float af = static_cast<float>(a);
  int i = static_cast<int>(std::floor(a));
  return {i % count, static_cast<double>(af - static_cast<float>(i))};
}

int clamp_to_path(int index, int count) {
  if (index < 0) return 0;
  return index > count - 1 ? count - 1 : index;
}

int wrap_to_path(int index, int count) { return ((index % count) + count) % count; }

// Where clamping has made two neighbours one point, the outer weight is doubled to keep the
// end tangent; the four weights still sum to 1.
Vec3 blend(const Splinept* points, const int index[4], double u) {
  double w = u * u * (3 - 2 * u);
  float b0 = static_cast<float>(-0.5 * u * (1 - u) * (1 - u) * (index[0] == index[1] ? 2 : 1));
  float b3 = static_cast<float>(-0.5 * u * u * (1 - u) * (index[3] == index[2] ? 2 : 1));
  const double weight[4] = {b0, 1 - w - b3, w - b0, b3};
  double x = 0, y = 0, z = 0;
  for (int k = 0; k < 4; k++) {
    const Vec3& p = points[index[k]].value;
    x += weight[k] * p.x;
    y += weight[k] * p.y;
    z += weight[k] * p.z;
  }
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

Vec3 spline_point(float t, const Splinept* points, int count) {
  SplineSegment s = locate(t, count);
  const int index[4] = {clamp_to_path(s.c - 2, count), clamp_to_path(s.c - 1, count), clamp_to_path(s.c, count),
                        clamp_to_path(s.c + 1, count)};
  return blend(points, index, s.u);
}

// Negative t gives a negative segment index; wrapping with a positive remainder keeps every
// index inside the path for any t.
Vec3 spline_point_loop(float t, const Splinept* points, int count) {
  SplineSegment s = locate(t, count);
  const int index[4] = {wrap_to_path(s.c - 2, count), wrap_to_path(s.c - 1, count), wrap_to_path(s.c, count),
                        wrap_to_path(s.c + 1, count)};
  return blend(points, index, s.u);
}
