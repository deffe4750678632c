// Matrix utilities on the fixed-function matrices: projective texturing, projecting or transforming
// points by the current matrices, and turning the current matrix along a direction.
// Leans on the render layer's matrix stacks and core/matrix4.h.
#include "render/camera.h"

#include "core/matrix4.h"
#include "gl/matrix_stack.h"

namespace {

// out = m x v, m column-major.
void apply(const float m[16], const double v[4], double out[4]) {
  for (int row = 0; row < 4; row++)
    out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
}

Vec3 xyz(const double v[4]) { return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}; }

}  // namespace

void projective_texture(int unit, const float look[9]) {
  float m[16];
  matrix_mode(MATRIX_MODELVIEW);
  matrix_push();
  matrix_identity();
  matrix_look_at(look[0], look[1], look[2], look[3], look[4], look[5], look[6], look[7], look[8]);
  matrix_read(MATRIX_MODELVIEW, m);
  matrix_pop();
  invert_matrix4(m);
  texture_matrix_multiply(unit, m);
}

Vec3 project_point(const Vec3* p) {
  float projection[16], modelview[16];
  matrix_read(MATRIX_PROJECTION, projection);
  matrix_read(MATRIX_MODELVIEW, modelview);
  const double point[4] = {p->x, p->y, p->z, 1};
  double eye[4], clip[4];
  apply(modelview, point, eye);
  apply(projection, eye, clip);
  return {static_cast<float>(clip[0] / clip[3]), static_cast<float>(clip[1] / clip[3]), static_cast<float>(clip[3])};
}

Vec3 eye_direction(const Vec3* d) {
  float modelview[16];
  matrix_read(MATRIX_MODELVIEW, modelview);
  const double direction[4] = {d->x, d->y, d->z, 0};
  double out[4];
  apply(modelview, direction, out);
  return xyz(out);
}

void transform_points(const Vec3* in, Vec3* out, int count) {
  float modelview[16];
  matrix_read(MATRIX_MODELVIEW, modelview);
  transform_points_by(in, out, count, modelview);
}

// d parallel to world up has no such rotation and is the caller's to avoid.
void orient_along(const Vec3* d) {
  Vec3 forward = vec3_normalised(*d);
  Vec3 side = vec3_normalised(vec3_cross(forward, {0, 1, 0}));
  Vec3 up = vec3_cross(side, forward);
  const float m[16] = {side.x, side.y, side.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0,
                       0,      0,      0,      1};
  matrix_multiply(m);
}
