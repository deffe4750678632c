// Byte channels to floats in linear light (gamma 2) and back, for the filters that must average
// light rather than gamma-encoded values.
// Leans on nothing; channel_to_linear itself is declared in texture/texture_create.h.
#pragma once

// Writes count floats back as one byte channel with the given stride: colour (square set) through a
// square root, alpha as it is; both scaled by 255.9, truncated and clamped to 0..255.
void linear_to_channel(unsigned char* out, int stride, const float* in, int count, bool square);
