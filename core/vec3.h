// Three-float vectors: the Vec3 record with its arithmetic, triangle normals, rotations about the
// axes and transforms by a 4x4 matrix, and the same products on plain float arrays.
// Leans on the C math library only.
#pragma once

#include <cmath>

struct Vec3 {
  float x, y, z;
};

Vec3 vec3_add(Vec3 a, Vec3 b);
Vec3 vec3_sub(Vec3 a, Vec3 b);
Vec3 vec3_mul(Vec3 a, Vec3 b);
// Cross product in double precision, rounded once to float.
Vec3 vec3_cross(Vec3 a, Vec3 b);
// The reciprocal length is rounded to float before it scales: normals and meshes built from
// them depend on that rounding.
Vec3 vec3_normalised(Vec3 v);
void triangle_normal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out);
Vec3 vec3_mix(Vec3 a, Vec3 b, float t);
Vec3 vec3_mid(Vec3 a, Vec3 b);
Vec3 vec3_scale(Vec3 a, float s);
Vec3 rotate_x(Vec3 p, float angle);
Vec3 rotate_y(Vec3 p, float angle);
Vec3 rotate_z(Vec3 p, float angle);

void transform_points_by(const Vec3* in, Vec3* out, int count, const float m[16]);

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
