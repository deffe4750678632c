// Flat 2D fills the show does not use (polygon, quad, destination alpha, multiply by
// destination alpha), the flipped full-screen quad and the beat flash.
// Leans on gl/overlay_quad.h and the texture unbind.
#include "render/draw_2d.h"

#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/overlay_quad.h"
#include "gl/render_state.h"

#include <cmath>

void fill_polygon(const float colour[4], RenderFlags flags) {
  begin_saved_2d(flags);
  unbind_textures();
  set_colour_v(colour);
  draw_begin(PRIM_POLYGON);
  draw_vertex2(-1, 1);
  draw_vertex2(1, 1);
  draw_vertex2(1, -1);
  draw_vertex2(-1, -1);
  draw_end();
  pop_gl_state();
}

void fill_quad(const float colour[4], RenderFlags flags) {
  begin_2d(flags);
  switch_off(SWITCH_TEXTURE_2D);
  set_colour_v(colour);
  untextured_rect(PRIM_QUADS);
}

void fill_alpha(float alpha, RenderFlags flags) {
  begin_2d(flags);
  switch_off(SWITCH_TEXTURE_2D);
  switch_off(SWITCH_BLEND);
  set_colour_mask(false, false, false, true);
  set_colour(1, 1, 1, alpha);
  untextured_rect(PRIM_QUADS);
  set_colour_mask(true, true, true, true);
}

void multiply_by_dst_alpha() {
  begin_2d(0);
  unbind_textures();
  set_colour(1, 1, 1, 1);
  switch_on(SWITCH_BLEND);
  set_blend(BLEND_DST_ALPHA, BLEND_ZERO);
  draw_fullscreen_quad();
}

void draw_fullscreen_quad_flipped() { textured_rect_two_units(PRIM_QUADS, 1, {0, 1, 1, 0}); }

// A saw-tooth decay: full amplitude at every multiple of the period, falling by decay per
// period, clamped to 0..amplitude.
float beat_flash(float t, float amplitude, float frequency, float decay) {
  double v = 1 - static_cast<double>(decay) * frequency * std::fmod(static_cast<double>(t), 1.0 / frequency);
  if (v < 0) return 0;
  if (v > 1) return amplitude;
  return static_cast<float>(amplitude * v);
}

void draw_beat_flash(float t, float amplitude, float frequency, float decay) {
  ortho_2d();
  switch_off(SWITCH_FOG);
  unbind_textures();
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_LIGHTING);
  switch_on(SWITCH_BLEND);
  set_blend(BLEND_ONE, BLEND_ONE);
  float grey = beat_flash(t, amplitude, frequency, decay);
  set_colour(grey, grey, grey, 1);
  untextured_rect(PRIM_POLYGON);
}
