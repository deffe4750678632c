// Writing generated pictures: 3-component JPEG through libjpeg and uncompressed 24-bit BMP.
// Leans on common/image.h for the pictures and on libjpeg; failures end the generator with a message.
#pragma once

#include "common/image.h"
#include "common/output.h"

#include <string>

constexpr int JPEG_QUALITY = 92;

// Tone-maps and writes a baseline colour JPEG (never grey-scale, the engine reads only RGB).
void write_jpeg(const Image& image, const std::string& path);

// Writes a bottom-up, uncompressed 24-bit Windows bitmap.
void write_bmp(const Image& image, const std::string& path);
