// The default state block, the clear-and-tint block, the state push and pop, and the
// full-screen quad that the resets and the post-processing draw with.
// Leans on gl/viewport.cpp, gl/overlay_quad.h and the overlay line counters.
#include "gl/gl_state.h"

#include "core/display_settings.h"
#include "gl/matrix_stack.h"
#include "gl/overlay_lines.h"
#include "gl/overlay_quad.h"

#include <GL/gl.h>

const float opaque_black[4] = {0, 0, 0, 1};

namespace {

// Everything but the colour-buffer group (blend function, alpha function, colour mask, clear
// colour), the transform group, lines, evaluators and the scissor.
constexpr GLbitfield PUSHED_ATTRIBUTES = GL_CURRENT_BIT | GL_POINT_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT |
                                         GL_PIXEL_MODE_BIT | GL_LIGHTING_BIT | GL_FOG_BIT | GL_DEPTH_BUFFER_BIT |
                                         GL_ACCUM_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_VIEWPORT_BIT |
                                         GL_ENABLE_BIT | GL_HINT_BIT | GL_LIST_BIT | GL_TEXTURE_BIT;
static_assert(PUSHED_ATTRIBUTES == 0x0006AFFB, "the attribute mask saves exactly these groups");

constexpr float DEFAULT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1};

void default_faces_and_depth() {
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void default_texturing_and_shading() {
  disable_texgen();
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_NORMALIZE);
  glDisable(GL_AUTO_NORMAL);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_ALWAYS, 0);
}

// On an RGBA framebuffer the logic op that matters is the colour one.
void default_switches_off() {
  const GLenum off[] = {GL_COLOR_MATERIAL, GL_DITHER,       GL_LINE_SMOOTH,   GL_POLYGON_SMOOTH, GL_POINT_SMOOTH,
                        GL_SCISSOR_TEST,   GL_STENCIL_TEST, GL_LINE_STIPPLE, GL_COLOR_LOGIC_OP};
  for (GLenum capability : off) glDisable(capability);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  for (int plane = 0; plane < 6; plane++) glDisable(GL_CLIP_PLANE0 + plane);
}

void default_colour_and_material() {
  glColor4f(1, 1, 1, 1);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, opaque_black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, DEFAULT_DIFFUSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, opaque_black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, opaque_black);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
}

// Added to black, the quad leaves exactly its colour on the cleared picture.
void tint(const float* colour) {
  push_gl_state();
  ortho_2d();
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glColor4fv(colour);
  draw_fullscreen_quad();
  pop_gl_state();
}

}  // namespace

void push_gl_state() {
  glPushAttrib(PUSHED_ATTRIBUTES);
  matrix_mode(MATRIX_TEXTURE);
  matrix_push();
  matrix_mode(MATRIX_PROJECTION);
  matrix_push();
  matrix_mode(MATRIX_MODELVIEW);
  matrix_push();
}

// The attribute pop restores the active texture unit first, so the texture matrix popped is that
// of the unit that was active at the push.
void pop_gl_state() {
  glPopAttrib();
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
  glClearColor(r, g, b, a);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clear_and_tint(const float* colour) {
  clear_to(0, 0, 0, 0);
  if (colour != opaque_black) tint(colour);
}

void reset_gl_state(const float* clear_colour) {
  default_faces_and_depth();
  default_texturing_and_shading();
  default_switches_off();
  default_colour_and_material();
  if (antialias == 1) glEnable(GL_MULTISAMPLE_ARB);
  if (clear_colour) clear_and_tint(clear_colour);
  stats_line = 0;
  text_line = 0;
}
