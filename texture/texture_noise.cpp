// Noise textures from the shared random generator: RGB noise with random alpha, grey noise in a
// range, and an RGBA noise volume.
// Leans on image/noise_bytes.h, texture/texture_records.h and the volume upload of gl/texture.h.
#include "texture/texture_create.h"
#include "texture/texture_records.h"

#include "image/noise_bytes.h"

#include <cstdlib>

namespace {

unsigned char* new_block(size_t texels) { return static_cast<unsigned char*>(malloc(texels * 4)); }

}  // namespace

Texture* create_noise_texture(int width, int height, RenderFlags flags) {
  size_t count = static_cast<size_t>(width) * height;
  unsigned char* block = new_block(count);
  fill_grey_noise(block, count);
  Texture* t = create_texture_from_pixels(block, width, height, 1.0f, 1.0f, 1.0f, flags);
  free(block);
  return t;
}

Texture* create_range_noise_texture(int width, int height, int low, int high, float scale_s, float scale_t,
                                    float scale_r, RenderFlags flags) {
  size_t count = static_cast<size_t>(width) * height;
  unsigned char* block = new_block(count);
  fill_range_noise(block, count, low, high);
  Texture* t = new_texture_record(width, height, scale_s, scale_t, scale_r, flags);
  upload_glu_texture(t, block);
  free(block);
  return t;
}

// One level whatever the flags: its own linear filters keep the volume complete without mipmaps.
Texture* create_noise_volume(int width, int height, int depth, RenderFlags flags) {
  size_t count = static_cast<size_t>(width) * height * depth;
  unsigned char* block = new_block(count);
  fill_volume_noise(block, count);
  Texture* t = new_texture_record(width, height, 1.0f, 1.0f, 1.0f, flags);
  upload_texture_volume(t, width, height, depth, block);
  free(block);
  return t;
}
