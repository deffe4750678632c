// Thin luminous strokes for the cards and the banner: a rule that fades at its ends and the eye-lens outline.
// Leans on common/image.h masks.
#include "pictures/shapes.h"

#include <cmath>

static float stroke_coverage(float distance, float thickness)
{
    return clamp01(thickness * 0.5f + 0.5f - distance);
}

Mask rule_mask(int width, int height, float cx, float y, float half_length, float thickness)
{
    Mask mask = make_mask(width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            float along = std::fabs(px + 0.5f - cx) / half_length;
            if (along >= 1.0f) continue;
            float fade = 1.0f - smooth_step(0.5f, 1.0f, along);
            value_at(mask, px, py) = fade * stroke_coverage(std::fabs(py + 0.5f - y), thickness);
        }
    return mask;
}

static float lens_height(float x, float half_width, float half_height)
{
    float c = 0.5f + 0.5f * std::cos(3.14159265f * x / half_width);
    return half_height * std::pow(std::max(c, 0.0f), 0.65f);
}

Mask lens_mask(int width, int height, float cx, float cy, float half_width, float half_height, float thickness)
{
    Mask mask = make_mask(width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            float x = px + 0.5f - cx;
            float y = std::fabs(py + 0.5f - cy);
            if (std::fabs(x) > half_width + thickness) continue;
            float f = lens_height(x, half_width, half_height);
            float slope = (lens_height(x + 0.5f, half_width, half_height) -
                           lens_height(x - 0.5f, half_width, half_height));
            float distance = std::fabs(y - f) / std::sqrt(1.0f + slope * slope);
            // The tips come to a point; fade them so they do not end in a bright knot.
            float tip = 1.0f - smooth_step(0.8f, 1.0f, std::fabs(x) / half_width);
            value_at(mask, px, py) = stroke_coverage(distance, thickness) * (0.35f + 0.65f * tip);
        }
    return mask;
}

void draw_stroke(Image& image, const Mask& stroke, Colour colour, float glow_sigma, float glow_strength)
{
    add_glow(image, stroke, 0, 0, glow_sigma, scale_colour(colour, glow_strength));
    add_mask(image, stroke, 0, 0, colour);
}
