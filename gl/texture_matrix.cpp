// Scale, translate or rotate one unit's texture matrix on top of what the bind loaded, so
// coordinates pass through the new transform first and the texture's scale after it.
// Leans on gl/texture_units.h; the caller's matrix mode is restored.
#include "gl/texture.h"
#include "gl/texture_units.h"

namespace {

GLint enter_texture_matrix(int unit) {
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_TEXTURE);
  select_texture_unit(unit >= 1 && unit <= 3 ? GL_TEXTURE0 + unit : GL_TEXTURE0);
  return mode;
}

void leave_texture_matrix(GLint mode) {
  select_texture_unit(GL_TEXTURE0);
  glMatrixMode(mode);
}

}  // namespace

void texture_matrix_scale(int unit, float x, float y, float z) {
  GLint mode = enter_texture_matrix(unit);
  glScalef(x, y, z);
  leave_texture_matrix(mode);
}

void texture_matrix_translate(int unit, float x, float y, float z) {
  GLint mode = enter_texture_matrix(unit);
  glTranslatef(x, y, z);
  leave_texture_matrix(mode);
}

void texture_matrix_rotate(int unit, float angle, float x, float y, float z) {
  GLint mode = enter_texture_matrix(unit);
  glRotatef(angle, x, y, z);
  leave_texture_matrix(mode);
}
