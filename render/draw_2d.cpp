// The 2D primitives the show uses: flat fills over the picture and textured overlay cards, with
// the overlay's flipped, masked and scrolled variants.
// Leans on gl/overlay_quad.h and the texture binds.
#include "render/draw_2d.h"

#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/overlay_quad.h"
#include "gl/render_state.h"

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
  set_colour(r, g, b, a);
  untextured_rect(PRIM_QUADS);
  pop_gl_state();
}

void draw_texture_overlay(Texture* tex, float alpha, float sx, float sy, float sz, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  set_colour(alpha, alpha, alpha, alpha);
  matrix_scale(sx, sy, sz);
  textured_rect(PRIM_POLYGON, CARD_EXTENT, CARD_COORDS);
  pop_gl_state();
}

void draw_texture_overlay_flipped(Texture* tex, float alpha, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  set_colour(alpha, alpha, alpha, alpha);
  textured_rect(PRIM_POLYGON, CARD_EXTENT, CARD_COORDS_FLIPPED);
  pop_gl_state();
}

// The alpha function is not part of the saved state, so it is put back to the default by hand.
void draw_texture_overlay_masked(Texture* tex, float threshold, float grey, int greater, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags | RF_CLAMP);
  set_colour(grey, grey, grey, 1);
  switch_on(SWITCH_ALPHA_TEST);
  set_alpha_test(greater ? COMPARE_GREATER : COMPARE_LEQUAL, threshold);
  textured_rect(PRIM_POLYGON, CARD_EXTENT, CARD_COORDS_FLIPPED);
  set_alpha_test(COMPARE_ALWAYS, 0);
  pop_gl_state();
}

void draw_texture_overlay_scrolled(Texture* tex, float alpha, float u, float v, float w, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  texture_matrix_translate(0, u, v, w);
  set_colour(alpha, alpha, alpha, alpha);
  textured_rect(PRIM_POLYGON, CARD_EXTENT, CARD_COORDS);
  pop_gl_state();
}
