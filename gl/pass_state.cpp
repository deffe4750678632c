// The reset every off-screen pass begins with: neutral raster state, no texturing, then an
// optional clear and tint.
// Leans on gl/gl_state.cpp, the texture unbind and the overlay line counters.
#include "gl/gl_state.h"

#include "gl/overlay_lines.h"
#include "gl/texture.h"

#include <GL/gl.h>

void reset_pass_state(const float* clear_colour) {
  apply_render_flags(0);
  unbind_textures();
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glColor4f(1, 1, 1, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (clear_colour) clear_and_tint(clear_colour);
  stats_line = 0;
  text_line = 0;
}
