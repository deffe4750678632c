// Drawing a render target's colour texture over the current viewport, and binding it on a unit
// for the caller's own drawing.
// Leans on gl/gl_state.h, the texture sampling set-up and the multitexture entry points.
#include "gl/render_target.h"

#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"

namespace {

void bind_target_texture(const RenderTarget* target, RenderFlags sampling) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, target->color_tex);
  apply_texture_sampling(sampling);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, texture_env_color);
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
}

}  // namespace

// With RF_ALPHA, alpha is the cross-fade weight; with any other blend mode it scales the colour.
// The filters go back to the nearest filtering the target was made with, whatever was asked.
void draw_render_target(RenderTarget* target, float alpha, RenderFlags flags) {
  push_gl_state();
  begin_2d(flags);
  unbind_textures();
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  bind_target_texture(target, flags | RF_CLAMP | RF_NOMIPMAP);
  if (flags & RF_ALPHA)
    glColor4f(1, 1, 1, alpha);
  else
    glColor4f(alpha, alpha, alpha, alpha);
  draw_fullscreen_quad();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  pop_gl_state();
}

// Leaves the given unit selected.
void bind_render_target(RenderTarget* target, int unit, RenderFlags flags) {
  gl_active_texture_arb(GL_TEXTURE0 + unit);
  bind_target_texture(target, flags | RF_NOMIPMAP);
}
