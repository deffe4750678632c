// The reset every off-screen pass begins with: neutral raster state, no texturing, then an
// optional clear and tint.
// Leans on gl/gl_state.cpp, the texture unbind and the overlay line counters.
#include "gl/gl_state.h"

#include "gl/overlay_lines.h"
#include "gl/texture.h"

#include "gl/draw.h"
#include "gl/render_state.h"

void reset_pass_state(const float* clear_colour) {
  apply_render_flags(0);
  unbind_textures();
  switch_off(SWITCH_LIGHTING);
  switch_off(SWITCH_FOG);
  set_colour(1, 1, 1, 1);
  set_colour_mask(true, true, true, true);
  if (clear_colour) clear_and_tint(clear_colour);
  stats_line = 0;
  text_line = 0;
}
