// Textures of one flat colour or of a caller's pixels, and the 1 x 1 white texture of start-up.
// Leans on texture/texture_records.h.
#include "texture/texture_create.h"
#include "texture/texture_records.h"

#include <cstdlib>

// Builds textures from memory instead of image files, each function resting on the next: the white
// and the empty texture are filled ones, and a filled texture is a temporary RGBA block passed to
// create_texture_from_pixels. That function makes the record first, since the upload needs its
// name, size and flags.
void init_white_texture() {
  white_texture = create_filled_texture(1, 1, 255, 255, 255, 255, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
}

Texture* create_filled_texture(int width, int height, int r, int g, int b, int a, float scale_s, float scale_t,
                               float scale_r, RenderFlags flags) {
  size_t count = static_cast<size_t>(width) * height;
  unsigned char* block = static_cast<unsigned char*>(malloc(count * 4));
  for (size_t i = 0; i < count; i++) {
    // The casts keep the low 8 bits, so channel values belong in 0 to 255; 256 would become 0.
    block[i * 4 + 0] = static_cast<unsigned char>(r);
    block[i * 4 + 1] = static_cast<unsigned char>(g);
    block[i * 4 + 2] = static_cast<unsigned char>(b);
    block[i * 4 + 3] = static_cast<unsigned char>(a);
  }
  Texture* t = create_texture_from_pixels(block, width, height, scale_s, scale_t, scale_r, flags);
  free(block);
  return t;
}

// Alpha is zero as well, so the texture starts as transparent black.
Texture* create_empty_texture(int width, int height, float scale_s, float scale_t, float scale_r, RenderFlags flags) {
  return create_filled_texture(width, height, 0, 0, 0, 0, scale_s, scale_t, scale_r, flags);
}

// The caller keeps ownership of pixels, but building the mipmap chain overwrites them.
Texture* create_texture_from_pixels(unsigned char* pixels, int width, int height, float scale_s, float scale_t,
                                    float scale_r, RenderFlags flags) {
  Texture* t = new_texture_record(width, height, scale_s, scale_t, scale_r, flags);
  upload_filtered_texture(t, pixels);
  return t;
}
