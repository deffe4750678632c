// Unit set-up, texture-matrix loads and combine operations shared by every texture bind, as changes
// of the drawing state.
// Leans on gl/texture_units.h, gl/matrix_stack.h and core/errors.h.
#include "gl/texture_units.h"

#include "core/errors.h"
#include "gl/matrix_stack.h"

void select_texture_unit(int unit) { select_unit(unit); }

void disable_unit(int unit, uint8_t targets) {
  select_texture_unit(unit);
  SavedState& s = change_state().saved;
  // Clears only the bits asked for, so a target not named in targets stays enabled. The unit stays
  // selected afterwards.
  s.unit[unit].enables &= static_cast<uint8_t>(~targets);
}

// Only the texture's own flags choose the target; a caller's RF_CUBEMAP reaches the sampling alone.
void bind_texture_target(const Texture* t) {
  SavedState& s = change_state().saved;
  UnitRecord& unit = s.unit[s.active_unit];
  // Without cube map support a cube texture is enabled and bound as a 2D one.
  bool cube = (t->flags & RF_CUBEMAP) && cube_maps_supported;
  if (cube) unit.enables = static_cast<uint8_t>((unit.enables & ~UNIT_2D) | UNIT_CUBE);
  else unit.enables = static_cast<uint8_t>((unit.enables & ~UNIT_CUBE) | UNIT_2D);
  bind_unit_texture(s.active_unit, cube ? 3 : 1, t->name);
}

// The order matters: the target bind works on the active unit, and the sampling sets parameters of
// the texture bound there.
void set_up_texture_unit(int unit, const Texture* t, RenderFlags flags) {
  select_texture_unit(unit);
  bind_texture_target(t);
  apply_texture_sampling(flags | t->flags);
}

void load_texture_scale(const Texture* t) {
  matrix_mode(MATRIX_TEXTURE);
  // Starts from identity so that scales of successive binds don't multiply up; this also drops
  // earlier texture_matrix_* changes, which therefore have to follow the bind. A 100 texel image
  // in a 128 texel texture with factor 1 has scale_s 0.78125, so s = 1 lands on the image's edge.
  matrix_identity();
  matrix_scale(t->scale_s, t->scale_t, t->scale_r);
  matrix_mode(MATRIX_MODELVIEW);
}

void load_texture_identity() {
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
}

void set_unit_combine(CombineOp rgb, CombineOp alpha) {
  SavedState& s = change_state().saved;
  s.unit[s.active_unit].rgb = rgb;
  s.unit[s.active_unit].alpha = alpha;
}

void set_base_combiner(bool replace) {
  CombineOp op = replace ? OP_TEXTURE : OP_TEXTURE_TIMES_COLOUR;
  set_unit_combine(op, op);
}

CombineOp layer_operation(RenderFlags mode) {
  CombineOp op = layer_alpha_operation(mode);
  // The cross-fade applies only when no other function matched: RF_MUL with RF_ALPHA still
  // modulates.
  if (op == OP_PREVIOUS && (mode & RF_ALPHA)) return OP_MIX_BY_COLOUR_ALPHA;
  return op;
}

CombineOp layer_alpha_operation(RenderFlags mode) {
  if (mode & RF_ADD) return OP_PREVIOUS_PLUS_TEXTURE;
  if (mode & RF_MUL) return OP_PREVIOUS_TIMES_TEXTURE;
  if (mode & RF_ADDSIGNED) return OP_PREVIOUS_PLUS_TEXTURE_SIGNED;
  return OP_PREVIOUS;
}

void check_texture(const Texture* t) {
  // Called by the binds before they read the texture's fields.
  if (!t) fatal_error("error: NULL texture");
}
