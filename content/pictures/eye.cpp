// Drawing the show's eye: the lens opening with a soft edge, the iris mapped around the pupil, the
// eyeball and the outline. Leans on iris.h and shapes.h.
#include "pictures/eye.h"

#include "pictures/iris.h"
#include "pictures/shapes.h"

#include <cmath>

// Inside of the lens opening of the show's eyelids, with a soft edge of about a pixel.
static float lens_inside(const EyeShape& eye, float x, float y)
{
    float c = 0.5f + 0.5f * std::cos(3.14159265f * x / eye.half_width);
    float limit = std::fabs(x) < eye.half_width ? eye.half_height * std::pow(c, 0.65f) : 0.0f;
    return clamp01(limit - std::fabs(y) + 0.5f);
}

static Colour eye_sample(const EyeShape& eye, float px, float py)
{
    float x = px - eye.x, y = py - eye.y;
    float r = std::sqrt(x * x + y * y);
    float u = std::atan2(x, -y) / 6.2831853f + 0.5f;
    // The iris itself ends at v = 0.5; a dim, cool eyeball fills the rest of the opening.
    Colour c = iris_colour(u, 0.5f * r / eye.iris_radius);
    float ball = 0.08f * (1.0f - smooth_step(0.0f, eye.half_width, r));
    c = Colour{c.r + 0.5f * ball, c.g + 0.6f * ball, c.b + ball};
    return scale_colour(c, lens_inside(eye, x, y));
}

void draw_eye(Image& image, const EyeShape& eye, int supersample)
{
    float weight = 1.0f / (supersample * supersample);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx) {
                    Colour c = eye_sample(eye, x + (sx + 0.5f) / supersample, y + (sy + 0.5f) / supersample);
                    sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            Colour& p = pixel_at(image, x, y);
            float open = lens_inside(eye, x + 0.5f - eye.x, y + 0.5f - eye.y);
            p = Colour{p.r * (1.0f - open) + sum.r * weight, p.g * (1.0f - open) + sum.g * weight,
                       p.b * (1.0f - open) + sum.b * weight};
        }
    draw_stroke(image, lens_mask(image.width, image.height, eye.x, eye.y, eye.half_width + eye.outline_width,
                                 eye.half_height + eye.outline_width, eye.outline_width),
                {1.0f, 0.55f, 0.25f}, eye.glow_sigma, 0.8f);
}
