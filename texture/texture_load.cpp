// Textures from JPEG files: colour from one image, alpha from the red channel of another, an
// optional per-pixel filter, padded with opaque white to powers of two with matching scales.
// Leans on the JPEG decoder and core/math.h (power-of-two rounding).
#include "image/jpeg_decode.h"
#include "texture/texture_create.h"
#include "texture/texture_records.h"

#include "core/errors.h"
#include "core/math.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_TEXTURE_SIDE = 65536;

struct RgbImage {
  unsigned char* pixels;
  int width;
  int height;
};

RgbImage decode(const char* path) {
  RgbImage image{nullptr, 0, 0};
  if (path) image.pixels = decode_jpeg(path, &image.width, &image.height);
  return image;
}

// Colour and alpha of one size, and sides a power-of-two texture can cover; what is not is fatal.
void check_sizes(const char* colour_path, const RgbImage& colour, const char* alpha_path, const RgbImage& alpha) {
  if (colour_path && alpha_path && (colour.width != alpha.width || colour.height != alpha.height))
    fatal_errorf("%s: the alpha image is %dx%d pixels, the colour image %s is %dx%d", alpha_path, alpha.width,
                 alpha.height, colour_path, colour.width, colour.height);
  const RgbImage& image = colour_path ? colour : alpha;
  if (image.width < 2 || image.height < 2 || image.width > MAX_TEXTURE_SIDE || image.height > MAX_TEXTURE_SIDE)
    fatal_errorf("%s: %dx%d pixels; a texture image needs 2 to 65536 pixels on each side",
                 colour_path ? colour_path : alpha_path, image.width, image.height);
}

// Without a colour image the colour is white, of the alpha image's size.
RgbImage white_image(int width, int height) {
  size_t bytes = static_cast<size_t>(width) * height * 3;
  RgbImage image{static_cast<unsigned char*>(malloc(bytes)), width, height};
  memset(image.pixels, 255, bytes);
  return image;
}

uint32_t pack(const unsigned char* texel) {
  return texel[0] | texel[1] << 8 | texel[2] << 16 | static_cast<uint32_t>(texel[3]) << 24;
}

void unpack(uint32_t pixel, unsigned char* texel) {
  for (int i = 0; i < 4; i++) texel[i] = static_cast<unsigned char>(pixel >> (8 * i));
}

// Image in the top-left corner of an opaque white block of the texture's size.
unsigned char* pad_image(const RgbImage& colour, const RgbImage* alpha, PixelFilter filter, int width, int height) {
  unsigned char* block = static_cast<unsigned char*>(malloc(static_cast<size_t>(width) * height * 4));
  memset(block, 255, static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < colour.height; y++) {
    for (int x = 0; x < colour.width; x++) {
      size_t source = (static_cast<size_t>(y) * colour.width + x) * 3;
      unsigned char* texel = block + (static_cast<size_t>(y) * width + x) * 4;
      memcpy(texel, colour.pixels + source, 3);
      texel[3] = alpha ? alpha->pixels[source] : 255;
      if (filter) unpack(filter(pack(texel)), texel);
    }
  }
  return block;
}

}  // namespace

Texture* load_texture(const char* colour_path, const char* alpha_path, PixelFilter filter, float factor_s,
                      float factor_t, float scale_r, RenderFlags flags) {
  if (!colour_path && !alpha_path) fatal_error("stoopid");
  RgbImage alpha = decode(alpha_path);
  RgbImage colour = decode(colour_path);
  check_sizes(colour_path, colour, alpha_path, alpha);
  if (!colour_path) colour = white_image(alpha.width, alpha.height);
  int width = next_pow2(colour.width);
  int height = next_pow2(colour.height);
  unsigned char* block = pad_image(colour, alpha_path ? &alpha : nullptr, filter, width, height);
  Texture* t = new_texture_record(width, height, static_cast<float>(colour.width) / width * factor_s,
                                  static_cast<float>(colour.height) / height * factor_t, scale_r, flags);
  upload_glu_texture(t, block);
  free(colour.pixels);
  free(alpha.pixels);
  free(block);
  return t;
}
