// Sampling set-up from the sampling bits of a flag word: filter ladder, wrap, coordinate generation.
// Leans on gl/texture.h; acts on the texture bound on the active unit.
#include "gl/texture.h"

#include <GL/gl.h>

const float texture_env_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
int cube_maps_supported = 0;

namespace {

const GLfloat OBJECT_PLANE_S[4] = {1.0f, 0.0f, 0.0f, 0.0f};
const GLfloat OBJECT_PLANE_T[4] = {0.0f, 0.0f, 1.0f, 0.0f};

GLint minification_filter(RenderFlags f) {
  bool nearest = f & RF_NEAREST;
  if (f & RF_NOMIPMAP) return nearest ? GL_NEAREST : GL_LINEAR;
  if (f & RF_TRILINEAR) return nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
  return nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
}

void set_filters(RenderFlags f) {
  if ((f & RF_CUBEMAP) && cube_maps_supported) {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP);
    return;
  }
  GLint wrap = (f & RF_CLAMP) ? GL_CLAMP : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification_filter(f));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (f & RF_NEAREST) ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void set_enabled(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

void enable_generation(bool s, bool t, bool r) {
  set_enabled(GL_TEXTURE_GEN_S, s);
  set_enabled(GL_TEXTURE_GEN_T, t);
  set_enabled(GL_TEXTURE_GEN_R, r);
  glDisable(GL_TEXTURE_GEN_Q);
}

void generate_st(GLint mode) {
  enable_generation(true, true, false);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
}

// The first matching bit wins: sphere map, object linear, eye linear, then reflection map.
void set_generation(RenderFlags f) {
  if (f & RF_SPHEREMAP) {
    generate_st(GL_SPHERE_MAP);
  } else if (f & RF_OBJECTLINEAR) {
    generate_st(GL_OBJECT_LINEAR);
    glTexGenfv(GL_S, GL_OBJECT_PLANE, OBJECT_PLANE_S);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, OBJECT_PLANE_T);
  } else if (f & RF_EYELINEAR) {
    generate_st(GL_EYE_LINEAR);
  } else if (f & RF_CUBEMAP) {
    enable_generation(true, true, true);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  } else {
    enable_generation(false, false, false);
  }
}

}  // namespace

void apply_texture_sampling(RenderFlags flags) {
  RenderFlags f = flags & texture_sampling_mask;
  set_filters(f);
  set_generation(f);
}
