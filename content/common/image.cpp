// Float RGB pictures for the content generators: pixel access, blur, compositing and tone mapping.
// Leans on the C++ standard library only.
#include "common/image.h"

#include <algorithm>
#include <cmath>

Image make_image(int width, int height)
{
    Image image{width, height, {}};
    image.pixels.assign((size_t)width * height, Colour{0, 0, 0});
    return image;
}

Mask make_mask(int width, int height)
{
    Mask mask{width, height, {}};
    mask.values.assign((size_t)width * height, 0.0f);
    return mask;
}

Colour mix_colour(Colour a, Colour b, float t)
{
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale_colour(Colour c, float k) { return Colour{c.r * k, c.g * k, c.b * k}; }

float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

float smooth_step(float edge0, float edge1, float x)
{
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// One box pass along a line of samples with a running sum; samples outside count as 0.
static void box_line(float* line, int count, int stride, int half, std::vector<float>& work)
{
    work.assign(count, 0.0f);
    float sum = 0.0f;
    for (int i = -half; i < count + half; ++i) {
        int enter = i + half;
        int leave = i - half - 1;
        if (enter >= 0 && enter < count) sum += line[(size_t)enter * stride];
        if (leave >= 0 && leave < count) sum -= line[(size_t)leave * stride];
        if (i >= 0 && i < count) work[i] = sum / (2 * half + 1);
    }
    for (int i = 0; i < count; ++i) line[(size_t)i * stride] = work[i];
}

void blur_mask(Mask& mask, float sigma)
{
    // Three box passes of width w approximate a Gaussian of variance 3 (w^2 - 1) / 12.
    int half = std::max(1, (int)std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) / 2.0f));
    std::vector<float> work;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mask.height; ++y) box_line(&value_at(mask, 0, y), mask.width, 1, half, work);
        for (int x = 0; x < mask.width; ++x) box_line(&value_at(mask, x, 0), mask.height, mask.width, half, work);
    }
}

void add_mask(Image& image, const Mask& mask, int x0, int y0, Colour colour)
{
    for (int y = 0; y < mask.height; ++y) {
        int ty = y + y0;
        if (ty < 0 || ty >= image.height) continue;
        for (int x = 0; x < mask.width; ++x) {
            int tx = x + x0;
            if (tx < 0 || tx >= image.width) continue;
            float v = mask.values[(size_t)y * mask.width + x];
            Colour& p = pixel_at(image, tx, ty);
            p.r += v * colour.r;
            p.g += v * colour.g;
            p.b += v * colour.b;
        }
    }
}

void add_glow(Image& image, const Mask& mask, int x0, int y0, float sigma, Colour colour)
{
    int pad = (int)std::ceil(sigma * 3.5f);
    Mask halo = make_mask(mask.width + 2 * pad, mask.height + 2 * pad);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            value_at(halo, x + pad, y + pad) = mask.values[(size_t)y * mask.width + x];
    blur_mask(halo, sigma);
    add_mask(image, halo, x0 - pad, y0 - pad, colour);
}

Colour tone_map(Colour c)
{
    // Spill the excess of the brightest channel into the others so hot spots go white, not hue-shifted.
    float peak = std::max(c.r, std::max(c.g, c.b));
    if (peak > 1.0f) {
        float spill = std::min(1.0f, (peak - 1.0f) * 0.5f);
        c = mix_colour(scale_colour(c, 1.0f / peak), Colour{1, 1, 1}, spill);
    }
    return Colour{clamp01(c.r), clamp01(c.g), clamp01(c.b)};
}

Image resample_rows(const Image& image, int height)
{
    Image out = make_image(image.width, height);
    double step = static_cast<double>(image.height) / height;
    for (int y = 0; y < height; ++y) {
        double top = y * step;
        double bottom = top + step;
        for (int source = static_cast<int>(top); source < image.height && source < bottom; ++source) {
            double cover = std::min<double>(bottom, source + 1) - std::max<double>(top, source);
            float weight = static_cast<float>(cover / step);
            for (int x = 0; x < image.width; ++x) {
                Colour c = image.pixels[(size_t)source * image.width + x];
                Colour& o = out.pixels[(size_t)y * image.width + x];
                o.r += c.r * weight;
                o.g += c.g * weight;
                o.b += c.b * weight;
            }
        }
    }
    return out;
}
