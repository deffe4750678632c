// Flat 2D fills the show does not use (polygon, quad, destination alpha, multiply by
// destination alpha), the flipped full-screen quad and the beat flash.
// Leans on gl/overlay_quad.h and the texture unbind.
#include "render/draw_2d.h"

#include "gl/gl_state.h"
#include "gl/overlay_quad.h"

#include <cmath>

void fill_polygon(const float colour[4], RenderFlags flags) {
  begin_saved_2d(flags);
  unbind_textures();
  glColor4fv(colour);
  glBegin(GL_POLYGON);
  glVertex2f(-1, 1);
  glVertex2f(1, 1);
  glVertex2f(1, -1);
  glVertex2f(-1, -1);
  glEnd();
  pop_gl_state();
}

void fill_quad(const float colour[4], RenderFlags flags) {
  begin_2d(flags);
  glDisable(GL_TEXTURE_2D);
  glColor4fv(colour);
  untextured_rect(GL_QUADS);
}

void fill_alpha(float alpha, RenderFlags flags) {
  begin_2d(flags);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glColor4f(1, 1, 1, alpha);
  untextured_rect(GL_QUADS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void multiply_by_dst_alpha() {
  begin_2d(0);
  unbind_textures();
  glColor4f(1, 1, 1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_DST_ALPHA, GL_ZERO);
  draw_fullscreen_quad();
}

void draw_fullscreen_quad_flipped() { textured_rect_two_units(GL_QUADS, 1, {0, 1, 1, 0}); }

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
  glDisable(GL_FOG);
  unbind_textures();
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  float grey = beat_flash(t, amplitude, frequency, decay);
  glColor4f(grey, grey, grey, 1);
  untextured_rect(GL_POLYGON);
}
