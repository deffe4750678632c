// Vec3 arithmetic, triangle normals, rotations about the axes and transforms by a given matrix.
// Leans on the C math library.
#include "core/vec3.h"

#include <cmath>

namespace {

// Cross products, mixes, midpoints, rotations and matrix transforms are worked out in double and
// rounded to float once per component through this helper, while sums, differences, products and
// scaling stay in float. triangle_normal chains subtraction, cross product and normalising. No
// state is kept.
Vec3 make_vec3(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

Vec3 vec3_cross(Vec3 a, Vec3 b) {
  return make_vec3(static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y,
                   static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z,
                   static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
}

Vec3 vec3_normalised(Vec3 v) {
  double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                            static_cast<double>(v.z) * v.z);
  // The reciprocal is rounded to float before the three multiplications, so results can differ in
  // the last bit from dividing each component.
  float inverse = static_cast<float>(1.0 / length);
  return {v.x * inverse, v.y * inverse, v.z * inverse};
}

Vec3 vec3_add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Vec3 vec3_sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec3 vec3_mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Both edges start from p2. For (1,0,0), (0,1,0) and the origin the normal is (0,0,1): it faces
// the side from which the points run counter-clockwise.
void triangle_normal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out) {
  *out = vec3_normalised(vec3_cross(vec3_sub(*p0, *p2), vec3_sub(*p1, *p2)));
}

// t is the weight of a, so 1 gives a and 0 gives b; mixing 10 and 20 at 0.25 gives 17.5.
Vec3 vec3_mix(Vec3 a, Vec3 b, float t) {
  double s = 1.0 - t;
  return make_vec3(static_cast<double>(t) * a.x + s * b.x, static_cast<double>(t) * a.y + s * b.y,
                   static_cast<double>(t) * a.z + s * b.z);
}

Vec3 vec3_mid(Vec3 a, Vec3 b) {
  return make_vec3((static_cast<double>(a.x) + b.x) * 0.5, (static_cast<double>(a.y) + b.y) * 0.5,
                   (static_cast<double>(a.z) + b.z) * 0.5);
}

Vec3 vec3_scale(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// The angle is in radians; a positive one turns y towards z.
Vec3 rotate_x(Vec3 p, float angle) {
  double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  return make_vec3(p.x, c * p.y - s * p.z, c * p.z + s * p.y);
}

// A positive angle turns z towards x, which puts the minus sign in the z row.
Vec3 rotate_y(Vec3 p, float angle) {
  double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  return make_vec3(c * p.x + s * p.z, p.y, c * p.z - s * p.x);
}

Vec3 rotate_z(Vec3 p, float angle) {
  double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  return make_vec3(c * p.x - s * p.y, c * p.y + s * p.x, p.z);
}

void transform_points_by(const Vec3* in, Vec3* out, int count, const float m[16]) {
  for (int i = 0; i < count; i++) {
    // Each point is read before its result is stored, so out may be the same array as in. The
    // input w counts as 1 and the matrix's bottom row is ignored.
    double x = in[i].x, y = in[i].y, z = in[i].z;
    out[i] = make_vec3(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                       m[2] * x + m[6] * y + m[10] * z + m[14]);
  }
}
