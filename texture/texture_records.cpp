// New texture records and their uploads: always RGBA8 from tight 8-bit RGBA rows on the 2D target,
// a level at a time as the image layer's mipmap chains hand them over, or with the driver's own chain.
// Leans on image/mipmap_filters.h and the texture uploads of gl/texture.h.
#include "texture/texture_records.h"

#include "image/mipmap_filters.h"
#include "texture/texture_create.h"

Texture* new_texture_record(int width, int height, float scale_s, float scale_t, float scale_r, RenderFlags flags) {
  Texture* t = new Texture{};
  t->name = new_texture_name();
  t->scale_s = scale_s;
  t->scale_t = scale_t;
  t->scale_r = scale_r;
  t->width = width;
  t->height = height;
  t->flags = flags & texture_create_mask;
  return t;
}

void upload_filtered_texture(const Texture* t, unsigned char* pixels) {
  bind_texture_for_upload(t);
  if (t->flags & RF_NOMIPMAP)
    upload_texture_level(0, t->width, t->height, pixels);
  else
    build_filtered_mipmaps(t->width, t->height, pixels);
}

void upload_glu_texture(const Texture* t, const unsigned char* pixels) {
  bind_texture_for_upload(t);
  if (t->flags & RF_NOMIPMAP)
    upload_texture_level(0, t->width, t->height, pixels);
  else
    upload_texture_with_box_mipmaps(t->width, t->height, pixels);
}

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

