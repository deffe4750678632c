// The glow-source and composition passes: the pass triangle through their GLSL programs, every
// uniform set by name on each call.
// Leans on shaders/shader_program.h, gl/pass_quad.h and the viewport of gl/gl_state.h.
#include "shaders/frame_passes.h"

#include "gl/gl_state.h"
#include "gl/pass_quad.h"
#include "gl/render_state.h"
#include "shaders/shader_program.h"

void glow_source_pass(const RenderTarget* picture, const float tint[4]) {
  set_viewport();
  begin_pass(PASS_REPLACE);
  use_shader_program(glow_source_program);
  set_uniform_int(glow_source_program, "picture", 0);
  set_uniform_vec4(glow_source_program, "tint", tint[0], tint[1], tint[2], tint[3]);
  bind_pass_source(picture->color_tex, 0, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  draw_pass_quad();
  use_shader_program(0);
}

namespace {

// Where the band is the picture's size every pixel's tap falls on a texel centre, where the linear
// filter returns that texel: the nearest filter reads one texel instead of four. A letterbox that
// scales the picture keeps the linear filter.
PassFilter picture_filter(const RenderTarget* picture) {
  int viewport[4];
  read_viewport(viewport);
  return viewport[2] == picture->width && viewport[3] == picture->height ? PASS_NEAREST : PASS_LINEAR;
}

}  // namespace

void compose_pass(const RenderTarget* picture, const RenderTarget* glow, const float tint[4], const GrainLayers& grain) {
  const unsigned int p = compose_program;
  set_viewport();
  begin_pass(PASS_REPLACE);
  use_shader_program(p);
  set_uniform_int(p, "picture", 0);
  set_uniform_int(p, "glow", 1);
  set_uniform_int(p, "grain", 2);
  set_uniform_vec4(p, "tint", tint[0], tint[1], tint[2], tint[3]);
  set_uniform_vec2(p, "grain_scale", grain.scale[0], grain.scale[1]);
  set_uniform_vec4(p, "grain_shift", grain.shift[0][0], grain.shift[0][1], grain.shift[1][0], grain.shift[1][1]);
  set_uniform_vec2(p, "grain_alpha", grain.strength[0], grain.strength[1]);
  bind_pass_source(picture->color_tex, 0, picture_filter(picture), PASS_CLAMP_TO_EDGE);
  bind_pass_source(glow->color_tex, 1, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  bind_pass_source(grain.tile->name, 2, PASS_LINEAR, PASS_REPEAT);
  draw_pass_quad();
  use_shader_program(0);
}
