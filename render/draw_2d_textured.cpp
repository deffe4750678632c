// Textured 2D primitives the show does not use: paired-texture cards, placed and rotated quads,
// an inset zoom, a texture-matrix transformed quad and a cross-fade of two textures.
// Leans on gl/overlay_quad.h, the texture binds and the screen's picture aspect.
#include "render/draw_2d.h"

#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/overlay_quad.h"
#include "gl/render_state.h"

#include <cmath>

namespace {

// The rectangle reaches a tenth past the screen on every side, and the coordinates run over by
// 0.05 to match: at x = 1 the coordinate is -0.05 + 2.1 / 2.2 * 1.1 = 1, so the screen still shows
// exactly 0..1.
constexpr float PAIR_EXTENT = 1.1f;
constexpr TexRect PAIR_COORDS = {-0.05f, 1.05f, 1.05f, -0.05f};
constexpr TexRect WHOLE_TEXTURE = {0, 1, 0, 1};

// The last matrix call acts first on a coordinate: it is centred on 0, scaled, then moved back.
// Scale 2 takes u = 1 to 0.5, 1 and then 1.5, so larger scales make the picture smaller.
void zoom_about_centre(int unit, float sx, float sy, float sz) {
  texture_matrix_translate(unit, 0.5f, 0.5f, 0);
  texture_matrix_scale(unit, sx, sy, sz);
  texture_matrix_translate(unit, -0.5f, -0.5f, 0);
}

}  // namespace

void draw_texture_pair_overlay(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, RenderFlags mode, float alpha,
                               float sx, float sy, float sz, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture_pair(t0, f0, t1, f1, mode);
  set_colour(alpha, alpha, alpha, alpha);
  // This scales the card, not the textures: below about 0.91 (1 / 1.1) its edges come inside the
  // screen.
  matrix_scale(sx, sy, sz);
  textured_rect_two_units(PRIM_POLYGON, PAIR_EXTENT, PAIR_COORDS);
  pop_gl_state();
}

void draw_texture_pair_zoomed(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, RenderFlags mode, float alpha,
                              float s0x, float s0y, float s0z, float s1x, float s1y, float s1z, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture_pair(t0, f0, t1, f1, mode);
  // Each unit has its own texture matrix, so the two pictures zoom independently while the card
  // stays put.
  zoom_about_centre(0, s0x, s0y, s0z);
  zoom_about_centre(1, s1x, s1y, s1z);
  set_colour(alpha, alpha, alpha, alpha);
  textured_rect_two_units(PRIM_POLYGON, PAIR_EXTENT, PAIR_COORDS);
  pop_gl_state();
}

void draw_texture_quad(Texture* tex, float alpha, float sx, float sy, float sz, float tx, float ty, float tz,
                       RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  set_colour(alpha, alpha, alpha, alpha);
  // Translating before scaling keeps the offset in screen units: sx = 0.5 with tx = 0.5 covers x
  // from 0 to 1.
  matrix_translate(tx, ty, tz);
  matrix_scale(sx, sy, sz);
  textured_rect(PRIM_QUADS, 1, WHOLE_TEXTURE);
  pop_gl_state();
}

void draw_texture_quad_plain(Texture* tex, float sx, float sy, float sz, float tx, float ty, float tz,
                             RenderFlags flags) {
  // No colour is set here, so the texture is tinted by whatever colour is in force after this
  // set-up.
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  matrix_translate(tx, ty, tz);
  matrix_scale(sx, sy, sz);
  textured_rect(PRIM_QUADS, 1, WHOLE_TEXTURE);
  pop_gl_state();
}

void draw_texture_quad_rotated(Texture* tex, float sx, float sy, float sz, float tx, float ty, float tz, float angle,
                               float ax, float ay, float az, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  // Issued first, the rotation acts last and swings the placed quad about the screen's centre: 90
  // degrees about z carries an offset of (0.5, 0) to (0, 0.5).
  matrix_rotate(angle, ax, ay, az);
  matrix_translate(tx, ty, tz);
  matrix_scale(sx, sy, sz);
  textured_rect(PRIM_QUADS, 1, WHOLE_TEXTURE);
  pop_gl_state();
}

void draw_texture_inset(Texture* tex, float alpha, float inset, RenderFlags flags) {
  begin_saved_2d(flags);
  bind_texture(tex, flags);
  set_colour(alpha, alpha, alpha, alpha);
  // An inset of 0.1 stretches the middle 0.1..0.9 over the screen, flipped in v; at 0.5 the range
  // shrinks to a single point.
  textured_rect(PRIM_QUADS, 1, {inset, 1 - inset, 1 - inset, inset});
  pop_gl_state();
}

// The y scale undoes the letterbox's stretch so that a rotated texture keeps its proportions;
// the texture is zoomed and turned (degrees) about its centre after the scroll by (u, v).
void draw_texture_transformed(Texture* tex, float u, float v, float zoom, float zoom_x, float zoom_y, float angle,
                              float alpha, RenderFlags flags) {
  push_gl_state();
  apply_render_flags(flags);
  bind_texture(tex, flags);
  ortho_2d();
  if (angle != 0) matrix_scale_precise(1, picture_aspect(), 1);
  texture_matrix_translate(0, u, v, 0);
  texture_matrix_translate(0, 0.5f, 0.5f, 0);
  // Dividing by zoom makes larger values magnify: zoom 2 with zoom_x 1 shows the middle half of
  // the texture. zoom must not be 0.
  texture_matrix_scale(0, zoom_x / zoom, zoom_y / zoom, 1);
  texture_matrix_rotate(0, angle, 0, 0, 1);
  texture_matrix_translate(0, -0.5f, -0.5f, 0);
  if (flags & RF_ALPHA)
    set_colour(1, 1, 1, alpha);
  else
    set_colour(alpha, alpha, alpha, alpha);
  draw_fullscreen_quad();
  pop_gl_state();
}

void crossfade_textures(Texture* t0, Texture* t1, float fade, float gamma, RenderFlags flags) {
  push_gl_state();
  clear_colour_buffer();
  switch_off(SWITCH_BLEND);
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_LIGHTING);
  switch_off(SWITCH_TEXGEN_S);
  switch_off(SWITCH_TEXGEN_T);
  switch_on(SWITCH_TEXTURE_2D);
  switch_off(SWITCH_FOG);
  // fade must stay within 0..1, as a negative base with a fractional gamma gives NaN. The weights
  // add up to 1 throughout only for gamma 1; at fade 0.5, gamma 2 gives 0.25 each.
  float first = static_cast<float>(std::pow(1.0 - fade, static_cast<double>(gamma)));
  set_colour(first, first, first, 1);
  ortho_2d();
  bind_texture(t0, flags);
  draw_fullscreen_quad();
  bind_texture(t1, flags);
  // The first texture was drawn unblended to replace the cleared buffer; this one is added to it.
  switch_on(SWITCH_BLEND);
  set_blend(BLEND_ONE, BLEND_ONE);
  float second = static_cast<float>(std::pow(static_cast<double>(fade), static_cast<double>(gamma)));
  set_colour(second, second, second, 1);
  draw_fullscreen_quad();
  pop_gl_state();
}
