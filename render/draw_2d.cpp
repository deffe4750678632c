// The 2D primitives the show uses: flat fills over the picture and textured overlay cards, with
// the overlay's flipped, masked and scrolled variants.
// Leans on gl/overlay_quad.h and the texture binds.
#include "render/draw_2d.h"

#include "gl/gl_state.h"
#include "gl/overlay_quad.h"

namespace {

// The card is 1.5 times the screen and the clamped texture covers its middle two thirds: exactly
// the screen, with the edge texels stretched outward when the card is scaled down.
constexpr float CARD_EXTENT = 1.5f;
constexpr TexRect CARD_COORDS = {-0.25f, 1.25f, -0.25f, 1.25f};
constexpr TexRect CARD_COORDS_FLIPPED = {-0.25f, 1.25f, 1.25f, -0.25f};

}  // namespace

// The flags are applied again after the 2D set-up, so culling and the depth test are as the
// caller says: with flags 0 (or a blend bit alone) the depth test stays on.
void fill_screen(float r, float g, float b, float a, RenderFlags flags) {
  begin_saved_2d(flags);
  unbind_textures();
  apply_render_flags(flags);
  glColor4f(r, g, b, a);
  untextured_rect(GL_QUADS);
  pop_gl_state();
}

void draw_texture_overlay(Texture* tex, float alpha, float sx, float sy, float sz, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  glColor4f(alpha, alpha, alpha, alpha);
  glScalef(sx, sy, sz);
  textured_rect(GL_POLYGON, CARD_EXTENT, CARD_COORDS);
  pop_gl_state();
}

void draw_texture_overlay_flipped(Texture* tex, float alpha, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  glColor4f(alpha, alpha, alpha, alpha);
  textured_rect(GL_POLYGON, CARD_EXTENT, CARD_COORDS_FLIPPED);
  pop_gl_state();
}

// The alpha function is not part of the saved state, so it is put back to the default by hand.
void draw_texture_overlay_masked(Texture* tex, float threshold, float grey, int greater, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  glColor4f(grey, grey, grey, 1);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(greater ? GL_GREATER : GL_LEQUAL, threshold);
  textured_rect(GL_POLYGON, CARD_EXTENT, CARD_COORDS_FLIPPED);
  glAlphaFunc(GL_ALWAYS, 0);
  pop_gl_state();
}

void draw_texture_overlay_scrolled(Texture* tex, float alpha, float u, float v, float w, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  texture_matrix_translate(0, u, v, w);
  glColor4f(alpha, alpha, alpha, alpha);
  textured_rect(GL_POLYGON, CARD_EXTENT, CARD_COORDS);
  pop_gl_state();
}
