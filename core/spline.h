// Uniform Catmull-Rom evaluation of recorded paths, open (clamped ends) and closed (wrapping).
// Leans on core/vec3.h.
#pragma once

#include "core/vec3.h"

// One control point of a recorded path: a time label (ignored by the evaluator) and a value.
struct Splinept {
  float time;
  Vec3 value;
};

Vec3 spline_point(float t, const Splinept* points, int count);
Vec3 spline_point_loop(float t, const Splinept* points, int count);
