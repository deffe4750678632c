// Scale, translate or rotate one unit's texture matrix on top of what the bind loaded, so
// coordinates pass through the new transform first and the texture's scale after it.
// Leans on gl/texture_units.h and gl/matrix_stack.h; the caller's matrix stack stays selected.
#include "gl/matrix_stack.h"
#include "gl/texture.h"
#include "gl/texture_units.h"

namespace {

MatrixStack enter_texture_matrix(int unit) {
  MatrixStack mode = current_matrix_mode();
  matrix_mode(MATRIX_TEXTURE);
  select_texture_unit(unit >= 1 && unit <= 3 ? unit : 0);
  return mode;
}

void leave_texture_matrix(MatrixStack mode) {
  select_texture_unit(0);
  matrix_mode(mode);
}

}  // namespace

void texture_matrix_scale(int unit, float x, float y, float z) {
  MatrixStack mode = enter_texture_matrix(unit);
  matrix_scale(x, y, z);
  leave_texture_matrix(mode);
}

void texture_matrix_translate(int unit, float x, float y, float z) {
  MatrixStack mode = enter_texture_matrix(unit);
  matrix_translate(x, y, z);
  leave_texture_matrix(mode);
}

void texture_matrix_rotate(int unit, float angle, float x, float y, float z) {
  MatrixStack mode = enter_texture_matrix(unit);
  matrix_rotate(angle, x, y, z);
  leave_texture_matrix(mode);
}
