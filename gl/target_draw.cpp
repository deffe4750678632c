// Drawing a render target's colour texture over the current viewport, and binding it on a unit
// for the caller's own drawing.
// Leans on gl/gl_state.h, the texture sampling set-up and gl/texture_units.h.
#include "gl/render_target.h"

#include "gl/draw.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/texture_units.h"

namespace {

void bind_target_texture(int unit, const RenderTarget* target, RenderFlags sampling) {
  select_texture_unit(unit);
  SavedState& s = change_state().saved;
  s.unit[unit].enables |= UNIT_2D;
  bind_unit_texture(unit, 1, target->color_tex);
  apply_texture_sampling(sampling);
  set_unit_combine(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR);
  load_texture_identity();
}

}  // namespace

// With RF_ALPHA, alpha is the cross-fade weight; with any other blend mode it scales the colour.
// The filters go back to the nearest filtering the target was made with, whatever was asked.
void draw_render_target(RenderTarget* target, float alpha, RenderFlags flags) {
  push_gl_state();
  begin_2d(flags);
  unbind_textures();
  bind_target_texture(0, target, flags | RF_CLAMP | RF_NOMIPMAP);
  if (flags & RF_ALPHA)
    set_colour(1, 1, 1, alpha);
  else
    set_colour(alpha, alpha, alpha, alpha);
  draw_fullscreen_quad();
  apply_texture_sampling(RF_NEAREST | RF_NOMIPMAP | RF_CLAMP);
  pop_gl_state();
}

// Leaves the given unit selected.
void bind_render_target(RenderTarget* target, int unit, RenderFlags flags) {
  bind_target_texture(unit, target, flags | RF_NOMIPMAP);
}
