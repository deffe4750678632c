// Mipmap chains of RGBA pixel blocks, computed in place: a windowed-sinc filter in linear light for
// pictures made once, a 2x2 box for pictures that change every frame, and a plain half-size
// reduction. Each level goes to a sink as soon as it is made, so that the caller can upload it.
// Leans on nothing; the filters live in image/filtered_mipmaps.cpp and image/box_mipmaps.cpp.
#pragma once

// Receives one level: tight RGBA bytes of width x height, valid until the sink returns.
typedef void (*MipmapSink)(int level, int width, int height, const unsigned char* pixels, void* user);

// The 16 taps of the windowed-sinc filter, filled by the first filtered chain.
extern float mip_kernel[16];

// Level 0 as given, then each level down to 1 x 1; overwrites the pixels.
void filtered_mipmap_chain(int width, int height, unsigned char* pixels, MipmapSink sink, void* user);
// Once one side reaches 1 the block stops being filtered: the last levels reuse its front texels.
void box_mipmap_chain(int width, int height, unsigned char* pixels, MipmapSink sink, void* user);
// Truncates rather than rounds; the block beyond the width x height result is cleared.
void downsample_half(unsigned char* pixels, int width, int height);
