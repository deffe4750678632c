// PNG pictures: one rendered frame per numbered file, and reading a picture back for comparisons.
// Leans on libpng's simplified interface (no setjmp) and stdio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The file name of a frame from a checked pattern (see png_pattern_valid); 0 when it does not fit.
int format_frame_path(const char* pattern, int64_t frame, char* path, size_t size);
// Writes 8-bit RGB rows; bottom_up says the first row in memory is the picture's bottom row.
// 0 with the reason in error.
int write_png_rgb(const char* path, int width, int height, const uint8_t* rgb, int bottom_up, char* error,
                  size_t error_size);
// Reads any PNG as 8-bit RGB, top row first; 0 with the reason in error.
int read_png_rgb(const char* path, int* width, int* height, std::vector<uint8_t>* rgb, char* error,
                 size_t error_size);
