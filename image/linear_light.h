// Byte channels to floats in linear light (gamma 2) and back, for the filters that must average
// light rather than gamma-encoded values.
// Leans on nothing.
#pragma once

// Writes count floats back as one byte channel with the given stride: colour (square set) through a
// square root, alpha as it is; both scaled by 255.9, truncated and clamped to 0..255.
void linear_to_channel(unsigned char* out, int stride, const float* in, int count, bool square);
// Reads count byte channels with the given stride as floats 0..1: colour (square set) squared into
// linear light, optionally boosted for highlights; alpha as it is.
void channel_to_linear(float* out, const unsigned char* in, int stride, int count, bool square, bool boost);
