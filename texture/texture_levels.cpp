// Mipmap chains uploaded level by level to the texture bound on the 2D target, and the per-frame
// update of a texture's pixels.
// Leans on image/mipmap_filters.h for the chains and texture/texture_records.h for the uploads.
#include "image/mipmap_filters.h"
#include "texture/texture_create.h"
#include "texture/texture_records.h"

namespace {

void upload_level(int level, int width, int height, const unsigned char* pixels, void*) {
  upload_texture_level(level, width, height, pixels);
}

}  // namespace

void build_filtered_mipmaps(int width, int height, unsigned char* pixels) {
  filtered_mipmap_chain(width, height, pixels, upload_level, nullptr);
}

void upload_box_mipmaps(int width, int height, unsigned char* pixels) {
  box_mipmap_chain(width, height, pixels, upload_level, nullptr);
}

void update_texture_pixels(Texture* texture, unsigned char* pixels) {
  bind_texture(texture, 0);
  if (!texture) return;
  if (texture->flags & RF_NOMIPMAP)
    upload_texture_level(0, texture->width, texture->height, pixels);
  else
    upload_box_mipmaps(texture->width, texture->height, pixels);
}

