// Steps shared by the texture binds: selecting a unit, putting a texture on it with its sampling,
// loading its scale into the texture matrix, and the combine operations of a unit.
// Leans on gl/texture.h and gl/pipeline.h.
#pragma once

#include "gl/pipeline.h"
#include "gl/texture.h"

// Units 0 to 7; the binds use 0 to 3.
void select_texture_unit(int unit);
// Enables the texture's target on the active unit (cube map only when supported) and binds it.
void bind_texture_target(const Texture* t);
// Selects the unit, binds the texture, samples with flags | its own flags.
void set_up_texture_unit(int unit, const Texture* t, RenderFlags flags);
// Texture matrix of the active unit = the texture's scale; the matrix mode ends at modelview.
void load_texture_scale(const Texture* t);
void load_texture_identity();
// Selects the unit and turns its texturing off on the given targets (UNIT_* bits).
void disable_unit(int unit, uint8_t targets);

void set_unit_combine(CombineOp rgb, CombineOp alpha);
// Unit 0 of the multi-texture binds: the texture, modulated by the vertex colour unless replace.
void set_base_combiner(bool replace);
// The operation of a layer above unit 0 for a mode word: add, modulate, signed add or (with
// RF_ALPHA) a cross-fade by the vertex alpha, tested in that order; else the layer passes the units
// below on. The alpha operation of the split binds knows no cross-fade.
CombineOp layer_operation(RenderFlags mode);
CombineOp layer_alpha_operation(RenderFlags mode);

// A null texture is the fatal error "error: NULL texture".
void check_texture(const Texture* t);
