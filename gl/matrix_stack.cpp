// The matrix stacks on the compatibility context's fixed-function matrices, GLU for perspective
// and look-at, so that every picture stays exactly as the driver computes it.
// Leans on gl/gl_procs.h (active texture unit) and GLU.
#include "gl/matrix_stack.h"

#include "gl/gl_procs.h"

#include <GL/glu.h>

namespace {

constexpr GLenum MODES[] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
constexpr GLenum READS[] = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX};

}  // namespace

void matrix_mode(MatrixStack stack) { glMatrixMode(MODES[stack]); }
void matrix_push() { glPushMatrix(); }
void matrix_pop() { glPopMatrix(); }
void matrix_identity() { glLoadIdentity(); }
void matrix_load(const float m[16]) { glLoadMatrixf(m); }
void matrix_multiply(const float m[16]) { glMultMatrixf(m); }
void matrix_translate(float x, float y, float z) { glTranslatef(x, y, z); }
void matrix_rotate(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void matrix_scale(float x, float y, float z) { glScalef(x, y, z); }
void matrix_scale_precise(double x, double y, double z) { glScaled(x, y, z); }
void matrix_perspective(double fov_y, double aspect, double znear, double zfar) {
  gluPerspective(fov_y, aspect, znear, zfar);
}
void matrix_ortho(double left, double right, double bottom, double top, double znear, double zfar) {
  glOrtho(left, right, bottom, top, znear, zfar);
}
void matrix_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                    double up_x, double up_y, double up_z) {
  gluLookAt(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
}
void matrix_read(MatrixStack stack, float m[16]) { glGetFloatv(READS[stack], m); }

void texture_matrix_multiply(int unit, const float m[16]) {
  glMatrixMode(GL_TEXTURE);
  gl_active_texture_arb(GL_TEXTURE0_ARB + unit);
  glMultMatrixf(m);
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  glMatrixMode(GL_MODELVIEW);
}
