// Reading pictures and facts back from the driver: colour and depth bytes of the framebuffer,
// the framebuffer's bit depths and the texture-unit limits.
// Leans on nothing; gl/read_back.cpp asks the driver.
#pragma once

struct FramebufferBits {
  int red, green, blue, alpha, depth, stencil;
};

// Bottom-up RGB rows of the framebuffer from (0, 0), each row padded to row_alignment bytes (1, 2,
// 4 or 8), from the buffer reads are set to; read_back_buffer_rgb reads the back buffer, tightly.
void read_rgb(int width, int height, int row_alignment, unsigned char* rgb);
void read_back_buffer_rgb(int width, int height, unsigned char* rgb);
// Depth as bytes, scaled about the far plane (d' = scale d - (scale - 1)) so the near range shows.
// False, and zeros, where an OpenGL ES framebuffer's depth has no texture format to be copied into
// (a 32-bit integer depth buffer); the drawing state is as it was afterwards.
bool read_depth_bytes(int width, int height, float scale, unsigned char* bytes);
void read_framebuffer_bits(FramebufferBits* bits);
// Fixed-function texture units the driver offers.
int max_texture_units();
// Client texture-coordinate sets: the fragment-program limit, or where a driver has none the
// number of texture units.
int max_texcoord_sets();
