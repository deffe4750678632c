// The default state block, the clear-and-tint block, the state push and pop, and the
// full-screen quad that the resets and the post-processing draw with.
// Leans on gl/pipeline.h, gl/viewport.cpp, gl/overlay_quad.h and the overlay line counters.
#include "gl/gl_state.h"

#include "gl/draw.h"
#include "gl/matrix_stack.h"
#include "gl/overlay_lines.h"
#include "gl/overlay_quad.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"

#include <cstring>

const float opaque_black[4] = {0, 0, 0, 1};

namespace {

// The defaults every frame starts from: faces, depth, texturing off on the active unit, shading
// with normalised normals, the alpha test passing all, the switches off, colour white and the
// default material.
void default_state() {
  PipelineRecord& r = change_state();
  SavedState& s = r.saved;
  s.cull = true;
  s.cull_front = false;
  s.lighting = false;
  s.blend = false;
  s.fog = false;
  s.depth_test = true;
  s.depth_function = COMPARE_LEQUAL;
  UnitRecord& unit = s.unit[s.active_unit];
  unit.gen_enables = 0;
  unit.enables &= static_cast<uint8_t>(~(UNIT_1D | UNIT_2D));
  s.normalize = true;
  s.alpha_test = true;
  r.alpha_function = COMPARE_ALWAYS;
  r.alpha_reference = 0;
  s.line_smooth = false;
  s.scissor_test = false;
  s.stencil_test = false;
  const float white[4] = {1, 1, 1, 1};
  memcpy(s.colour, white, sizeof s.colour);
  s.depth_write = true;
  for (bool& on : r.colour_mask) on = true;
  const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  memcpy(s.material.ambient, opaque_black, sizeof s.material.ambient);
  memcpy(s.material.diffuse, diffuse, sizeof s.material.diffuse);
  memcpy(s.material.specular, opaque_black, sizeof s.material.specular);
  memcpy(s.material.emission, opaque_black, sizeof s.material.emission);
  s.material.shininess = 0;
}

// Added to black, the quad leaves exactly its colour on the cleared picture.
void tint(const float* colour) {
  push_gl_state();
  ortho_2d();
  switch_off(SWITCH_FOG);
  switch_off(SWITCH_TEXTURE_2D);
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_LIGHTING);
  switch_on(SWITCH_BLEND);
  set_blend(BLEND_ONE, BLEND_ONE);
  set_colour_v(colour);
  draw_fullscreen_quad();
  pop_gl_state();
}

}  // namespace

void push_gl_state() {
  save_state();
  matrix_mode(MATRIX_TEXTURE);
  matrix_push();
  matrix_mode(MATRIX_PROJECTION);
  matrix_push();
  matrix_mode(MATRIX_MODELVIEW);
  matrix_push();
}

// The state pop restores the active texture unit first, so the texture matrix popped is that of
// the unit that was active at the push.
void pop_gl_state() {
  restore_state();
  select_unit(current_state().saved.active_unit);
  matrix_mode(MATRIX_TEXTURE);
  matrix_pop();
  matrix_mode(MATRIX_PROJECTION);
  matrix_pop();
  matrix_mode(MATRIX_MODELVIEW);
  matrix_pop();
}

void begin_saved_2d(RenderFlags flags) {
  push_gl_state();
  begin_2d(flags);
}

void draw_fullscreen_quad() { textured_rect_two_units(PRIM_QUADS, 1, {0, 1, 0, 1}); }

void clear_to(float r, float g, float b, float a) {
  set_viewport();
  set_clear_colour(r, g, b, a);
  clear_colour_and_depth();
}

void clear_and_tint(const float* colour) {
  clear_to(0, 0, 0, 0);
  if (colour != opaque_black) tint(colour);
}

void reset_gl_state(const float* clear_colour) {
  default_state();
  if (clear_colour) clear_and_tint(clear_colour);
  stats_line = 0;
  text_line = 0;
}
