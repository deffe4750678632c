// Unit set-up, texture-matrix loads and combiner settings shared by every texture bind.
// Leans on gl/texture.h, core/errors.h and the multitexture entry points of gl/gl_procs.h.
#include "gl/texture_units.h"

#include "core/errors.h"
#include "gl/gl_procs.h"
#include "gl/matrix_stack.h"

void select_texture_unit(GLenum unit) { gl_active_texture_arb(unit); }

// Only the texture's own flags choose the target; a caller's RF_CUBEMAP reaches the sampling alone.
void bind_texture_target(const Texture* t) {
  if ((t->flags & RF_CUBEMAP) && cube_maps_supported) {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t->name);
    return;
  }
  if (!(t->flags & RF_CUBEMAP) && cube_maps_supported) glDisable(GL_TEXTURE_CUBE_MAP);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, t->name);
}

void set_up_texture_unit(GLenum unit, const Texture* t, RenderFlags flags) {
  select_texture_unit(unit);
  bind_texture_target(t);
  apply_texture_sampling(flags | t->flags);
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, texture_env_color);
}

void load_texture_scale(const Texture* t) {
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_scale(t->scale_s, t->scale_t, t->scale_r);
  matrix_mode(MATRIX_MODELVIEW);
}

void load_texture_identity() {
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
}

void set_combine_functions(GLint rgb_function, GLint alpha_function) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, rgb_function);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, alpha_function);
}

// The argument enumerants of the combiner are consecutive: SOURCE0, SOURCE1, SOURCE2 and so on.
void set_combine_argument(int argument, GLint rgb_source, GLint rgb_operand, GLint alpha_source,
                          GLint alpha_operand) {
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB + argument, rgb_source);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB + argument, rgb_operand);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA + argument, alpha_source);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA + argument, alpha_operand);
}

void set_base_combiner(bool replace) {
  if (replace) {
    set_combine_functions(GL_REPLACE, GL_REPLACE);
    set_combine_argument(0, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
    return;
  }
  set_combine_functions(GL_MODULATE, GL_MODULATE);
  set_combine_argument(0, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
  set_combine_argument(1, GL_PRIMARY_COLOR, GL_SRC_COLOR, GL_PRIMARY_COLOR, GL_SRC_ALPHA);
}

void set_layer_combiner(GLint rgb_function, GLint alpha_function) {
  set_combine_functions(rgb_function, alpha_function);
  set_combine_argument(0, GL_PREVIOUS, GL_SRC_COLOR, GL_PREVIOUS, GL_SRC_ALPHA);
  set_combine_argument(1, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
  if (rgb_function == GL_INTERPOLATE)
    set_combine_argument(2, GL_PRIMARY_COLOR, GL_SRC_ALPHA, GL_PRIMARY_COLOR, GL_SRC_ALPHA);
}

// Add, modulate and signed add are tested before interpolation.
GLint combine_function(RenderFlags mode) {
  GLint function = alpha_combine_function(mode);
  if (function == GL_REPLACE && (mode & RF_ALPHA)) return GL_INTERPOLATE;
  return function;
}

GLint alpha_combine_function(RenderFlags mode) {
  if (mode & RF_ADD) return GL_ADD;
  if (mode & RF_MUL) return GL_MODULATE;
  if (mode & RF_ADDSIGNED) return GL_ADD_SIGNED;
  return GL_REPLACE;
}

void check_texture(const Texture* t) {
  if (!t) fatal_error("error: NULL texture");
}
