// Blocks of RGBA noise bytes from the shared random generator, in the draw order that the noise
// textures have always used, so that a seed gives the same texture.
// Leans on core/math.h (the generator).
#pragma once

#include <cstddef>

// Grey from an integer draw, alpha from a float draw times 255, per texel.
void fill_grey_noise(unsigned char* block, size_t texels);
// Grey low + (draw modulo (high - low)), alpha 255; an empty range (high not above low) gives flat
// low instead of a division by zero.
void fill_range_noise(unsigned char* block, size_t texels, int low, int high);
// One skipped draw, then a draw for each of the four channels, per texel.
void fill_volume_noise(unsigned char* block, size_t texels);
