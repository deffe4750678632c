// JPEG fixtures through libjpeg's compression interface, with the whole image in memory.
// Leans on libjpeg.
#include "support/jpeg_fixture.h"

#include <cstdio>

#include <jpeglib.h>

// Streams a tight pixel array through libjpeg into a file, one row at a time, and builds
// one-colour arrays to feed it. The array must hold width * height * components bytes. The
// standard error handler ends the process on an encoding error, so false only reports a failed
// open or close.
bool write_jpeg(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height,
                int components, int quality) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct encoder;
  jpeg_error_mgr errors;
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  jpeg_stdio_dest(&encoder, file);
  encoder.image_width = width;
  encoder.image_height = height;
  encoder.input_components = components;
  // Set before jpeg_set_defaults, which picks its settings from this colour space.
  encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  while (encoder.next_scanline < encoder.image_height) {
    // At width 4 with 3 components, row 2 starts at byte 24.
    JSAMPROW row = const_cast<unsigned char*>(pixels.data()) +
                   static_cast<size_t>(encoder.next_scanline) * width * components;
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  // Closing flushes buffered bytes, so a late write failure can show here.
  return fclose(file) == 0;
}

std::vector<unsigned char> flat_rgb(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
  }
  return pixels;
}
