// Steps shared by the texture binds: selecting a unit, putting a texture on it with its sampling,
// loading its scale into the texture matrix, and the texture-environment combiner settings.
// Leans on gl/texture.h and the multitexture entry points of gl/gl_procs.h.
#pragma once

#include "gl/texture.h"

#include <GL/gl.h>

void select_texture_unit(GLenum unit);
// Enables the texture's target on the active unit (cube map only when supported) and binds it.
void bind_texture_target(const Texture* t);
// Selects the unit, binds the texture, samples with flags | its own flags, loads the env colour.
void set_up_texture_unit(GLenum unit, const Texture* t, RenderFlags flags);
// Texture matrix of the active unit = the texture's scale; the matrix mode ends at modelview.
void load_texture_scale(const Texture* t);
void load_texture_identity();

void set_combine_functions(GLint rgb_function, GLint alpha_function);
// Source and operand of combiner argument 0, 1 or 2, for RGB and for alpha.
void set_combine_argument(int argument, GLint rgb_source, GLint rgb_operand, GLint alpha_source,
                          GLint alpha_operand);
// Unit 0 of the multi-texture binds: the texture, modulated by the vertex colour unless replace.
void set_base_combiner(bool replace);
// A layer above unit 0: previous result and this texture, combined by the given functions;
// interpolation is steered by the vertex alpha.
void set_layer_combiner(GLint rgb_function, GLint alpha_function);
// The combine function of a mode word: add, modulate, signed add, interpolate, else replace.
GLint combine_function(RenderFlags mode);
// As combine_function for the alpha of the split binds, where only add, modulate and signed add count.
GLint alpha_combine_function(RenderFlags mode);

// A null texture is the fatal error "error: NULL texture".
void check_texture(const Texture* t);
