// Up to four textures stacked through the combiners, each layer above unit 0 with its own RGB and
// alpha functions; a null layer switches its unit off.
// Leans on gl/texture_units.h.
#include "gl/texture.h"
#include "gl/texture_units.h"

namespace {

// What one unit above unit 0 gets; bind_layer_stack puts entry i of its array on unit i + 1.
struct Layer {
  Texture* texture;
  RenderFlags flags;
  RenderFlags rgb_mode;
  RenderFlags alpha_mode;
};

void bind_layer_stack(Texture* t0, RenderFlags f0, const Layer (&layers)[3]) {
  check_texture(t0);
  set_up_texture_unit(0, t0, f0);
  // Works on the active unit, which set_up_texture_unit has just made unit 0; the layers above
  // start from texture times vertex colour.
  set_base_combiner(false);
  load_texture_scale(t0);
  const int units[3] = {1, 2, 3};
  for (int i = 0; i < 3; i++)
    bind_texture_layer(units[i], layers[i].texture, layers[i].flags, layers[i].rgb_mode, layers[i].alpha_mode);
  // The last bind_texture_layer call leaves unit 3 selected whether its texture is null or not.
  select_texture_unit(0);
}

}  // namespace

void bind_texture_layer(int layer, Texture* t, RenderFlags flags, RenderFlags rgb_mode, RenderFlags alpha_mode) {
  // Must come before the set-up, which reads t's fields; the unit's combine operations and matrix
  // stay as they were.
  if (!t) {
    disable_unit(layer, UNIT_1D | UNIT_2D | UNIT_CUBE);
    return;
  }
  set_up_texture_unit(layer, t, flags);
  set_unit_combine(layer_operation(rgb_mode), layer_alpha_operation(alpha_mode));
  load_texture_scale(t);
}

void bind_texture_layers(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, Texture* t2, RenderFlags f2,
                         Texture* t3, RenderFlags f3, RenderFlags mode1, RenderFlags mode2, RenderFlags mode3) {
  // One mode word serves both functions, yet RF_ALPHA alone mixes only the RGB: layer_operation
  // gives OP_MIX_BY_COLOUR_ALPHA and layer_alpha_operation gives OP_PREVIOUS.
  bind_layer_stack(t0, f0, {{t1, f1, mode1, mode1}, {t2, f2, mode2, mode2}, {t3, f3, mode3, mode3}});
}

void bind_texture_layers_split(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, Texture* t2, RenderFlags f2,
                               Texture* t3, RenderFlags f3, RenderFlags rgb1, RenderFlags alpha1, RenderFlags rgb2,
                               RenderFlags alpha2, RenderFlags rgb3, RenderFlags alpha3) {
  bind_layer_stack(t0, f0, {{t1, f1, rgb1, alpha1}, {t2, f2, rgb2, alpha2}, {t3, f3, rgb3, alpha3}});
}
