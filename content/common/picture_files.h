// Writing generated pictures: 3-component JPEG through libjpeg, PNG through libpng and uncompressed
// 24-bit BMP.
// Leans on common/image.h for the pictures, libjpeg and libpng; failures end the generator with a message.
#pragma once

#include "common/image.h"
#include "common/output.h"

#include <string>

constexpr int JPEG_QUALITY = 92;

// Tone-maps and writes a baseline colour JPEG (never grey-scale, the engine reads only RGB).
void write_jpeg(const Image& image, const std::string& path);

// Writes an 8-bit RGB PNG without time stamps, so the same picture gives the same bytes.
void write_png(const Image& image, const std::string& path);

// Writes a bottom-up, uncompressed 24-bit Windows bitmap.
void write_bmp(const Image& image, const std::string& path);
