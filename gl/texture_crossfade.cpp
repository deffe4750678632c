// Cross-fade between two places of one texture by vertex alpha, tinted by the vertex RGB: used by
// the atlas sprites, whose two texture-coordinate sets point at two frames.
// Leans on gl/texture_units.h.
#include "gl/texture.h"
#include "gl/texture_units.h"

Texture* white_texture = nullptr;

namespace {

// Samples with the caller's flags and the texture's own, on the 2D target alone.
void put_on_unit(int unit, const Texture* t, RenderFlags flags) {
  select_texture_unit(unit);
  SavedState& s = change_state().saved;
  s.unit[unit].enables = static_cast<uint8_t>((s.unit[unit].enables & ~(UNIT_1D | UNIT_CUBE)) | UNIT_2D);
  bind_unit_texture(unit, 1, t->name);
  apply_texture_sampling(flags | t->flags);
}

}  // namespace

// No null test and no texture scale: the sprite renderer supplies atlas coordinates directly.
void bind_texture_crossfade(Texture* t, RenderFlags flags) {
  put_on_unit(0, t, flags);
  set_unit_combine(OP_TEXTURE, OP_TEXTURE);
  load_texture_identity();

  put_on_unit(1, t, flags);
  set_unit_combine(OP_MIX_BY_COLOUR_ALPHA, OP_MIX_BY_COLOUR_ALPHA);
  load_texture_identity();

  put_on_unit(2, white_texture, 0);
  set_unit_combine(OP_PREVIOUS_TIMES_COLOUR, OP_PREVIOUS);
  load_texture_identity();

  disable_unit(3, UNIT_1D | UNIT_2D | UNIT_CUBE);
  select_texture_unit(0);
}
