// Every way a texture is made: JPEG images (with an optional alpha image and pixel filter), noise,
// flat colours, caller pixels, a noise volume; and the uploads of mipmap chains: the windowed-sinc
// chain for textures made once, the 2x2 box chain for textures updated every frame.
// Leans on the image layer for decoding, filters and noise, and the uploads of gl/texture.h.
#pragma once

#include "gl/render_flags.h"
#include "gl/texture.h"

#include <cstdint>

// One packed pixel: R in bits 0-7, G 8-15, B 16-23, A 24-31.
typedef uint32_t (*PixelFilter)(uint32_t pixel);

// Makes white_texture (gl/texture.h) at start-up.
void init_white_texture();

Texture* load_texture(const char* colour_path, const char* alpha_path, PixelFilter filter, float factor_s,
                      float factor_t, float scale_r, RenderFlags flags);
Texture* create_noise_texture(int width, int height, RenderFlags flags);
Texture* create_range_noise_texture(int width, int height, int low, int high, float scale_s, float scale_t,
                                    float scale_r, RenderFlags flags);
Texture* create_filled_texture(int width, int height, int r, int g, int b, int a, float scale_s, float scale_t,
                               float scale_r, RenderFlags flags);
Texture* create_empty_texture(int width, int height, float scale_s, float scale_t, float scale_r, RenderFlags flags);
Texture* create_texture_from_pixels(unsigned char* pixels, int width, int height, float scale_s, float scale_t,
                                    float scale_r, RenderFlags flags);
Texture* create_noise_volume(int width, int height, int depth, RenderFlags flags);
// Overwrites the caller's block when it builds the mipmap chain.
void update_texture_pixels(Texture* texture, unsigned char* pixels);
// Uploads every level to the texture bound on the 2D target; overwrites the pixels.
void build_filtered_mipmaps(int width, int height, unsigned char* pixels);
void upload_box_mipmaps(int width, int height, unsigned char* pixels);
