// Cross-fade between two places of one texture by vertex alpha, tinted by the vertex RGB: used by
// the atlas sprites, whose two texture-coordinate sets point at two frames.
// Leans on gl/texture_units.h.
#include "gl/texture.h"
#include "gl/texture_units.h"

Texture* white_texture = nullptr;

namespace {

void enable_only_2d() {
  glDisable(GL_TEXTURE_1D);
  if (cube_maps_supported) glDisable(GL_TEXTURE_CUBE_MAP);
  glEnable(GL_TEXTURE_2D);
}

// Samples with the caller's flags and the texture's own.
void put_on_unit(GLenum unit, const Texture* t, RenderFlags flags) {
  select_texture_unit(unit);
  enable_only_2d();
  glBindTexture(GL_TEXTURE_2D, t->name);
  apply_texture_sampling(flags | t->flags);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, texture_env_color);
}

}  // namespace

// No null test and no texture scale: the sprite renderer supplies atlas coordinates directly.
void bind_texture_crossfade(Texture* t, RenderFlags flags) {
  put_on_unit(GL_TEXTURE0, t, flags);
  set_combine_functions(GL_REPLACE, GL_REPLACE);
  set_combine_argument(0, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
  load_texture_identity();

  put_on_unit(GL_TEXTURE1, t, flags);
  set_layer_combiner(GL_INTERPOLATE, GL_INTERPOLATE);
  load_texture_identity();

  put_on_unit(GL_TEXTURE2, white_texture, 0);
  set_combine_functions(GL_MODULATE, GL_REPLACE);
  set_combine_argument(0, GL_PREVIOUS, GL_SRC_COLOR, GL_PREVIOUS, GL_SRC_ALPHA);
  set_combine_argument(1, GL_PRIMARY_COLOR, GL_SRC_COLOR, GL_PRIMARY_COLOR, GL_SRC_ALPHA);
  load_texture_identity();

  select_texture_unit(GL_TEXTURE3);
  glDisable(GL_TEXTURE_1D);
  if (cube_maps_supported) glDisable(GL_TEXTURE_CUBE_MAP);
  glDisable(GL_TEXTURE_2D);
  select_texture_unit(GL_TEXTURE0);
}
