// Matrix utilities on the fixed-function matrices: 4x4 inversion, projective texturing, and
// projecting or transforming points by the current matrices.
// Leans on the multitexture entry points of core/gl_procs.h and GLU's look-at.
#include "render/camera.h"

#include "core/gl_procs.h"

#include <GL/glu.h>

#include <cmath>
#include <utility>

namespace {

typedef float Rows[4][4];

int pivot_row(const Rows a, int k) {
  int best = k;
  for (int r = k + 1; r < 4; r++)
    if (std::fabs(a[r][k]) > std::fabs(a[best][k])) best = r;
  return best;
}

void swap_rows(Rows a, int i, int j) {
  for (int c = 0; c < 4; c++) std::swap(a[i][c], a[j][c]);
}

void eliminate(Rows reduced, Rows inverse, int k) {
  for (int j = 0; j < 4; j++) {
    if (j == k) continue;
    float factor = reduced[j][k];
    for (int c = 0; c < 4; c++) {
      reduced[j][c] -= factor * reduced[k][c];
      inverse[j][c] -= factor * inverse[k][c];
    }
  }
}

void read_matrix(GLenum which, float m[16]) { glGetFloatv(which, m); }

// out = m x v, m column-major.
void apply(const float m[16], const double v[4], double out[4]) {
  for (int row = 0; row < 4; row++)
    out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
}

Vec3 xyz(const double v[4]) { return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}; }

}  // namespace

// The sixteen values are taken as rows; as the inverse of the transpose is the transpose of the
// inverse, the result is the inverse in GL's column-major sense too.
void invert_matrix4(float m[16]) {
  Rows reduced, inverse;
  for (int i = 0; i < 16; i++) {
    reduced[i / 4][i % 4] = m[i];
    inverse[i / 4][i % 4] = (i / 4 == i % 4) ? 1.0f : 0.0f;
  }
  for (int k = 0; k < 4; k++) {
    int r = pivot_row(reduced, k);
    if (reduced[r][k] == 0) return;
    swap_rows(reduced, k, r);
    swap_rows(inverse, k, r);
    float scale = 1 / reduced[k][k];
    for (int c = 0; c < 4; c++) {
      reduced[k][c] *= scale;
      inverse[k][c] *= scale;
    }
    eliminate(reduced, inverse, k);
  }
  for (int i = 0; i < 16; i++) m[i] = inverse[i / 4][i % 4];
}

void projective_texture(GLenum unit, const float look[9]) {
  float m[16];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(look[0], look[1], look[2], look[3], look[4], look[5], look[6], look[7], look[8]);
  read_matrix(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  invert_matrix4(m);
  glMatrixMode(GL_TEXTURE);
  gl_active_texture_arb(unit);
  glMultMatrixf(m);
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  glMatrixMode(GL_MODELVIEW);
}

Vec3 project_point(const Vec3* p) {
  float projection[16], modelview[16];
  read_matrix(GL_PROJECTION_MATRIX, projection);
  read_matrix(GL_MODELVIEW_MATRIX, modelview);
  const double point[4] = {p->x, p->y, p->z, 1};
  double eye[4], clip[4];
  apply(modelview, point, eye);
  apply(projection, eye, clip);
  return {static_cast<float>(clip[0] / clip[3]), static_cast<float>(clip[1] / clip[3]), static_cast<float>(clip[3])};
}

Vec3 eye_direction(const Vec3* d) {
  float modelview[16];
  read_matrix(GL_MODELVIEW_MATRIX, modelview);
  const double direction[4] = {d->x, d->y, d->z, 0};
  double out[4];
  apply(modelview, direction, out);
  return xyz(out);
}

void transform_points(const Vec3* in, Vec3* out, int count) {
  float modelview[16];
  read_matrix(GL_MODELVIEW_MATRIX, modelview);
  transform_points_by(in, out, count, modelview);
}
