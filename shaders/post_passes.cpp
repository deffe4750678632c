// The blur and outline passes: full-screen quads of the two GLSL programs over a target's colour,
// every uniform set by name on each call, the projection and modelview matrices left as found.
// Leans on shaders/shader_program.h, the render-target stack, render/gl_state.h and the texture binds.
#include "shaders/post_passes.h"

#include "core/gl_procs.h"
#include "render/gl_state.h"
#include "shaders/shader_program.h"
#include "texture/texture.h"

namespace {

constexpr int PASS_UNITS = 8;
// Bilinear and clamped, so that offsets between texels blend and the borders do not wrap.
constexpr RenderFlags PASS_SAMPLING = RF_CLAMP | RF_NOMIPMAP;

void push_matrices() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void pop_matrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void set_sampler(GLhandleARB program, const char* name) {
  gl_uniform1i_arb(gl_get_uniform_location_arb(program, name), 0);
}

void set_float(GLhandleARB program, const char* name, float value) {
  gl_uniform1f_arb(gl_get_uniform_location_arb(program, name), value);
}

// One axis of the blur: reads texture, writes the whole viewport of the target pushed by the caller.
void blur_half(GLuint texture, float step_x, float step_y, float bias, float scale) {
  gl_use_program_object_arb(blur_program);
  set_sampler(blur_program, "t_color");
  bind_pass_texture(texture, 0, GL_TEXTURE_2D, PASS_SAMPLING);
  gl_uniform2f_arb(gl_get_uniform_location_arb(blur_program, "radius"), step_x, step_y);
  set_float(blur_program, "bias", bias);
  set_float(blur_program, "scale", scale);
  draw_fullscreen_quad();
  gl_use_program_object_arb(0);
}

}  // namespace

void bind_pass_texture(GLuint texture, int slot, GLenum target, RenderFlags flags) {
  GLenum unit = GL_TEXTURE0 + (slot >= 0 && slot < PASS_UNITS ? slot : 0);
  gl_client_active_texture_arb(unit);
  gl_active_texture_arb(unit);
  glEnable(target);
  glBindTexture(target, texture);
  apply_texture_sampling(flags);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// Two texels per step along one axis, both steps from the source's size whatever temp's size.
void blur_pass(RenderTarget* source, RenderTarget* temp, float bias, float scale) {
  push_matrices();
  push_render_target(temp);
  reset_pass_state(nullptr);
  glClear(GL_COLOR_BUFFER_BIT);
  begin_2d(RF_NODEPTHTEST);
  unbind_textures();
  blur_half(source->color_tex, static_cast<float>(2.0 / source->width), 0.0f, bias, scale);
  pop_render_target();

  push_render_target(source);
  glClear(GL_COLOR_BUFFER_BIT);
  begin_2d(RF_NODEPTHTEST);
  blur_half(temp->color_tex, 0.0f, static_cast<float>(2.0 / source->height), bias, scale);
  pop_render_target();
  pop_matrices();
}

// Source must not be the current target: it is sampled while the current one is written.
void outline_pass(RenderTarget* source, float radius, float bias, float scale, float cthru) {
  push_matrices();
  reset_pass_state(nullptr);
  glClear(GL_COLOR_BUFFER_BIT);
  begin_2d(RF_NODEPTHTEST);
  gl_use_program_object_arb(outline_program);
  set_sampler(outline_program, "colortex");
  bind_pass_texture(source->color_tex, 0, GL_TEXTURE_2D, PASS_SAMPLING);
  set_float(outline_program, "radiusx", static_cast<float>(1.0 / source->width * radius));
  set_float(outline_program, "radiusy", static_cast<float>(1.0 / source->height * radius));
  set_float(outline_program, "scale", scale);
  set_float(outline_program, "bias", bias);
  set_float(outline_program, "cthru", cthru);
  draw_fullscreen_quad();
  gl_use_program_object_arb(0);
  pop_matrices();
}
