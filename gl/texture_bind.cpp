// The single-texture bind (texture times vertex colour on unit 0), the post passes' bind of a
// target's colour, and switching texturing off.
// Leans on gl/texture_units.h and the multitexture entry points of gl/gl_procs.h.
#include "gl/texture.h"
#include "gl/gl_procs.h"
#include "gl/matrix_stack.h"
#include "gl/texture_units.h"

#include <initializer_list>

namespace {

constexpr int PASS_UNITS = 8;

}  // namespace

void bind_texture(Texture* t, RenderFlags flags) {
  check_texture(t);
  for (GLenum unit : {GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1}) {
    select_texture_unit(unit);
    glDisable(GL_TEXTURE_2D);
  }
  set_up_texture_unit(GL_TEXTURE0, t, flags);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  load_texture_scale(t);
}

void unbind_textures() {
  for (GLenum unit : {GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
    select_texture_unit(unit);
    if (cube_maps_supported) glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_2D);
  }
}

void bind_pass_texture(unsigned int texture, int slot, RenderFlags flags) {
  GLenum unit = GL_TEXTURE0 + (slot >= 0 && slot < PASS_UNITS ? slot : 0);
  gl_client_active_texture_arb(unit);
  gl_active_texture_arb(unit);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  apply_texture_sampling(flags);
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
}
