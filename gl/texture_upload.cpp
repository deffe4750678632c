// Texture uploads: names, the 2D bind for uploads, RGBA levels, the driver-built mipmap chain and
// RGBA volumes.
// Leans on gl/pipeline.h for the binds and GLU for the mipmap chain.
#include "gl/texture.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <GL/glu.h>

unsigned int new_texture_name() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

void bind_texture_for_upload(const Texture* t) { bind_unit_texture(current_state().saved.active_unit, 1, t->name); }

void upload_texture_level(int level, int width, int height, const unsigned char* pixels) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void upload_texture_with_driver_mipmaps(int width, int height, const unsigned char* pixels) {
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// One level: its own linear filters keep the volume complete without mipmaps.
void upload_texture_volume(const Texture* t, int width, int height, int depth, const unsigned char* voxels) {
  bind_unit_texture(current_state().saved.active_unit, 2, t->name);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_REPEAT);
  glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, voxels);
}
