// Float RGB pictures for the content generators: pixel access, blur, compositing and tone mapping.
// Leans on the C++ standard library only; writers for files live in picture_files.h.
#pragma once

#include <cstddef>
#include <vector>

struct Colour {
    float r, g, b;
};

// Display values, 0 = black, 1 = full white; values above 1 are allowed until the picture is written.
struct Image {
    int width;
    int height;
    std::vector<Colour> pixels;
};

// One channel of coverage or intensity, for glyph masks and halos.
struct Mask {
    int width;
    int height;
    std::vector<float> values;
};

Image make_image(int width, int height);
Mask make_mask(int width, int height);

inline Colour& pixel_at(Image& image, int x, int y) { return image.pixels[(size_t)y * image.width + x]; }
inline float& value_at(Mask& mask, int x, int y) { return mask.values[(size_t)y * mask.width + x]; }

Colour mix_colour(Colour a, Colour b, float t);
Colour scale_colour(Colour c, float k);

// Gaussian-like blur from three box passes; radius is the standard deviation in pixels.
void blur_mask(Mask& mask, float sigma);

// Adds mask x colour into the picture with the mask's origin at (x0, y0).
void add_mask(Image& image, const Mask& mask, int x0, int y0, Colour colour);

// Adds a soft halo of the mask: blurred with the given sigma, times colour.
void add_glow(Image& image, const Mask& mask, int x0, int y0, float sigma, Colour colour);

// The picture resampled to another height by area averaging (each output row covers an equal
// share of the source rows).
Image resample_rows(const Image& image, int height);

// Soft clip that keeps hues when a colour runs over 1, then clamps to 0..1.
Colour tone_map(Colour c);

float clamp01(float x);
float smooth_step(float edge0, float edge1, float x);
