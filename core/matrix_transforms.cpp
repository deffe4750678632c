// Products and the standard transforms of 4x4 column-major float matrices.
// Leans on the C math library; no fused multiply-adds, so each step rounds as written.
#include "core/matrix4.h"

#include <cmath>
#include <cstring>

namespace {

// Rotation, orthographic, perspective and view transforms build a local matrix and hand it to
// multiply_matrix4 with m as both left factor and result, so the transform applied last acts on
// points first. Translation and scaling skip the product and update the columns of m directly.
// Rotation, orthographic and perspective return before m is written when their arguments are
// degenerate. Nothing is kept between calls except in the caller's m.
constexpr double PI = 3.14159265358979323846;

// Columns are contiguous, so row 0 of column 3, the x translation, is m[12].
float& at(float m[16], int row, int col) { return m[col * 4 + row]; }
float at(const float m[16], int row, int col) { return m[col * 4 + row]; }

void normalise(float v[3]) {
  float length = static_cast<float>(std::sqrt(static_cast<double>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])));
  // A zero vector stays zero, which avoids dividing by zero.
  if (length == 0) return;
  for (int i = 0; i < 3; i++) v[i] /= length;
}

void cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Rotation about one coordinate axis, with the sine's sign taken from the axis' direction.
bool axis_rotation(float r[16], float s, float c, float x, float y, float z) {
  int a, b;
  float sign;
  if (x == 0 && y == 0 && z != 0) {
    // a and b are the other two axes in cyclic order, so a positive turn carries a towards b: x
    // towards y about z.
    a = 0, b = 1, sign = z < 0 ? -1.0f : 1.0f;
  } else if (x == 0 && z == 0 && y != 0) {
    a = 2, b = 0, sign = y < 0 ? -1.0f : 1.0f;
  } else if (y == 0 && z == 0 && x != 0) {
    a = 1, b = 2, sign = x < 0 ? -1.0f : 1.0f;
  } else {
    // A zero axis ends up here too; the caller's length test then rejects it.
    return false;
  }
  at(r, a, a) = c;
  at(r, b, b) = c;
  at(r, a, b) = sign < 0 ? s : -s;
  at(r, b, a) = sign < 0 ? -s : s;
  return true;
}

}  // namespace

void identity_matrix4(float m[16]) {
  // Indices 0, 5, 10 and 15 are the diagonal.
  for (int i = 0; i < 16; i++) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void multiply_matrix4(float out[16], const float a[16], const float b[16]) {
  // The product is gathered in p because out may be a or b, whose entries are still being read.
  float p[16];
  for (int i = 0; i < 4; i++) {
    float ai0 = at(a, i, 0), ai1 = at(a, i, 1), ai2 = at(a, i, 2), ai3 = at(a, i, 3);
    for (int j = 0; j < 4; j++) at(p, i, j) = ai0 * at(b, 0, j) + ai1 * at(b, 1, j) + ai2 * at(b, 2, j) + ai3 * at(b, 3, j);
  }
  std::memcpy(out, p, sizeof p);
}

void translate_matrix4(float m[16], float x, float y, float z) {
  // Only the last column changes: it becomes m times (x, y, z, 1).
  for (int i = 0; i < 4; i++) m[12 + i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
}

void scale_matrix4(float m[16], float x, float y, float z) {
  for (int i = 0; i < 4; i++) {
    m[i] *= x;
    m[4 + i] *= y;
    m[8 + i] *= z;
  }
}

void rotate_matrix4(float m[16], float degrees, float x, float y, float z) {
  if (degrees == 0) return;
  float s = std::sin(static_cast<float>(degrees * PI / 180.0));
  float c = std::cos(static_cast<float>(degrees * PI / 180.0));
  float r[16];
  identity_matrix4(r);
  if (!axis_rotation(r, s, c, x, y, z)) {
    float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) return;
    x /= length, y /= length, z /= length;
    float one_c = 1.0f - c;
    at(r, 0, 0) = one_c * (x * x) + c;
    at(r, 0, 1) = one_c * (x * y) - z * s;
    at(r, 0, 2) = one_c * (z * x) + y * s;
    at(r, 1, 0) = one_c * (x * y) + z * s;
    at(r, 1, 1) = one_c * (y * y) + c;
    at(r, 1, 2) = one_c * (y * z) - x * s;
    at(r, 2, 0) = one_c * (z * x) - y * s;
    at(r, 2, 1) = one_c * (y * z) + x * s;
    at(r, 2, 2) = one_c * (z * z) + c;
  }
  multiply_matrix4(m, m, r);
}

void ortho_matrix4(float m[16], float left, float right, float bottom, float top, float znear, float zfar) {
  if (left == right || bottom == top || znear == zfar) return;
  float o[16];
  identity_matrix4(o);
  // With left 0 and right 640 the scale is 0.003125 and the offset -1, so x = 0 maps to -1 and x =
  // 640 to 1.
  at(o, 0, 0) = 2.0f / (right - left);
  at(o, 0, 3) = -(right + left) / (right - left);
  at(o, 1, 1) = 2.0f / (top - bottom);
  at(o, 1, 3) = -(top + bottom) / (top - bottom);
  at(o, 2, 2) = -2.0f / (zfar - znear);
  at(o, 2, 3) = -(zfar + znear) / (zfar - znear);
  multiply_matrix4(m, m, o);
}

void perspective_matrix4(float m[16], double fov_y, double aspect, double znear, double zfar) {
  // Half the field in radians: 90 degrees gives 45, whose cotangent is 1.
  double radians = fov_y / 2 * PI / 180;
  double depth = zfar - znear;
  double sine = std::sin(radians);
  if (depth == 0 || sine == 0 || aspect == 0) return;
  double cotangent = std::cos(radians) / sine;
  float p[16] = {};
  at(p, 0, 0) = static_cast<float>(cotangent / aspect);
  at(p, 1, 1) = static_cast<float>(cotangent);
  at(p, 2, 2) = static_cast<float>(-(zfar + znear) / depth);
  // This row puts -z into w, so the later divide shrinks distant points. With znear 1 and zfar 3,
  // z = -1 gives depth -1 and z = -3 gives depth 1.
  at(p, 3, 2) = -1.0f;
  at(p, 2, 3) = static_cast<float>(-2 * znear * zfar / depth);
  multiply_matrix4(m, m, p);
}

void look_at_matrix4(float m[16], const double eye[3], const double centre[3], const double up[3]) {
  float forward[3], side[3], upright[3];
  for (int i = 0; i < 3; i++) {
    forward[i] = static_cast<float>(centre[i] - eye[i]);
    upright[i] = static_cast<float>(up[i]);
  }
  normalise(forward);
  cross(forward, upright, side);
  normalise(side);
  // Recomputing upright makes it perpendicular to the other two, so up need only be roughly right;
  // the cross of two perpendicular unit vectors needs no normalising.
  cross(side, forward, upright);
  float v[16];
  identity_matrix4(v);
  for (int i = 0; i < 3; i++) {
    at(v, 0, i) = side[i];
    at(v, 1, i) = upright[i];
    // The view looks down negative z, hence the sign.
    at(v, 2, i) = -forward[i];
  }
  multiply_matrix4(m, m, v);
  // Multiplied in last, so points are moved by -eye before the basis turns them.
  translate_matrix4(m, static_cast<float>(-eye[0]), static_cast<float>(-eye[1]), static_cast<float>(-eye[2]));
}
