// Texture uploads: names, the 2D bind for uploads, RGBA levels, a box-filtered mipmap chain and
// RGBA volumes.
// Leans on gl/pipeline.h for the binds.
#include "gl/texture.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <vector>

unsigned int new_texture_name() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

void bind_texture_for_upload(const Texture* t) { bind_unit_texture(current_state().saved.active_unit, 1, t->name); }

// Waiting draws may sample the texture as it was.
void upload_texture_level(int level, int width, int height, const unsigned char* pixels) {
  submit_pending_draws();
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// The box filter the show's textures were made with: each level texel the rounded mean of the
// 2 x 2 texels above it, or of 2 where one side is already 1 (then truncated), down to 1 x 1.
void upload_texture_with_box_mipmaps(int width, int height, const unsigned char* pixels) {
  upload_texture_level(0, width, height, pixels);
  std::vector<unsigned char> above(pixels, pixels + static_cast<size_t>(width) * height * 4), below;
  for (int level = 1; width > 1 || height > 1; level++) {
    int w = width > 1 ? width / 2 : 1, h = height > 1 ? height / 2 : 1;
    below.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        for (int c = 0; c < 4; c++) {
          int x0 = width > 1 ? 2 * x : x, y0 = height > 1 ? 2 * y : y;
          int x1 = width > 1 ? x0 + 1 : x0, y1 = height > 1 ? y0 + 1 : y0;
          auto at = [&](int tx, int ty) { return above[(static_cast<size_t>(ty) * width + tx) * 4 + c]; };
          int value = (width > 1 && height > 1) ? (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4
                                                : (at(x0, y0) + at(x1, y1)) / 2;
          below[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<unsigned char>(value);
        }
    upload_texture_level(level, w, h, below.data());
    above.swap(below);
    width = w;
    height = h;
  }
}

// One level: its own linear filters keep the volume complete without mipmaps.
void upload_texture_volume(const Texture* t, int width, int height, int depth, const unsigned char* voxels) {
  submit_pending_draws();
  bind_unit_texture(current_state().saved.active_unit, 2, t->name);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_REPEAT);
  glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, voxels);
}
