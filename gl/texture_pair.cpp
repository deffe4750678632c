// Two textures at once: unit 1 combines with unit 0 by add, modulate, signed add, or a cross-fade
// by vertex alpha; the split variant takes the alpha function from a mode word of its own.
// Leans on gl/texture_units.h.
#include "gl/texture.h"
#include "gl/texture_units.h"

namespace {

void disable_upper_units() {
  for (int unit = 3; unit >= 2; unit--) {
    disable_unit(unit, UNIT_2D);
  }
}

// Unit 1's matrix first, so that unit 0 ends up active.
void load_pair_scales(const Texture* t0, const Texture* t1) {
  load_texture_scale(t1);
  select_texture_unit(0);
  load_texture_scale(t0);
}

}  // namespace

// With RF_ALPHA unit 0 ignores the vertex colour, whichever function unit 1 ends up with.
void bind_texture_pair(Texture* t0, RenderFlags flags0, Texture* t1, RenderFlags flags1, RenderFlags mode) {
  check_texture(t0);
  check_texture(t1);
  disable_upper_units();
  set_up_texture_unit(0, t0, flags0);
  set_base_combiner(mode & RF_ALPHA);
  set_up_texture_unit(1, t1, flags1);
  CombineOp op = layer_operation(mode);
  set_unit_combine(op, op);
  load_pair_scales(t0, t1);
}

void bind_texture_pair_split(Texture* t0, RenderFlags flags0, Texture* t1, RenderFlags flags1, RenderFlags rgb_mode,
                             RenderFlags alpha_mode) {
  check_texture(t0);
  check_texture(t1);
  disable_upper_units();
  set_up_texture_unit(0, t0, flags0);
  set_base_combiner(false);
  set_up_texture_unit(1, t1, flags1);
  set_unit_combine(layer_operation(rgb_mode), layer_alpha_operation(alpha_mode));
  load_pair_scales(t0, t1);
}
