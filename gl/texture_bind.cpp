// The single-texture bind (texture times vertex colour on unit 0) and switching texturing off.
// Leans on gl/texture_units.h.
#include "gl/texture.h"
#include "gl/texture_units.h"

void bind_texture(Texture* t, RenderFlags flags) {
  check_texture(t);
  for (int unit = 3; unit >= 1; unit--) {
    disable_unit(unit, UNIT_2D);
  }
  set_up_texture_unit(0, t, flags);
  set_unit_combine(OP_TEXTURE_TIMES_COLOUR, OP_TEXTURE_TIMES_COLOUR);
  load_texture_scale(t);
}

void unbind_textures() {
  for (int unit = 3; unit >= 0; unit--) {
    disable_unit(unit, UNIT_2D | UNIT_CUBE);
  }
}
