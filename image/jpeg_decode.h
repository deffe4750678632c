// JPEG colour images decoded into tight RGB rows.
// Leans on nothing; image/jpeg_decode.cpp holds libjpeg.
#pragma once

// RGB bytes, rows top to bottom; the caller frees with free(). Null, with the failure reported,
// when the file cannot be read as a JPEG image.
unsigned char* decode_jpeg(const char* path, int* width, int* height);
