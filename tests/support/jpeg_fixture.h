// Small JPEG files for the texture tests and benchmarks, written with libjpeg's compression side.
// Leans on libjpeg.
#pragma once

#include <string>
#include <vector>

// Writes a JPEG of width x height from tight rows of `components` bytes per pixel (3 for RGB,
// 1 for grey-scale, 4 for CMYK) at the given quality; false when the file cannot be written.
bool write_jpeg(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height,
                int components, int quality = 100);
// An RGB image of one colour.
std::vector<unsigned char> flat_rgb(int width, int height, unsigned char r, unsigned char g, unsigned char b);
