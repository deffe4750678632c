// JPEG colour images decoded into tight RGB rows.
// Leans on nothing; image/jpeg_decode.cpp holds libjpeg.
#pragma once

#include <cstddef>

// RGB bytes, rows top to bottom; the caller frees with free(). Null when the file is no colour JPEG
// image that decodes cleanly, or does not fit in memory, with why in error (cut to error_size).
unsigned char* read_jpeg(const char* path, int* width, int* height, char* error, size_t error_size);
// As read_jpeg, but a file that cannot be read is a fatal error naming the file and why.
unsigned char* decode_jpeg(const char* path, int* width, int* height);
