// Generator of the setup dialog's banner: an eye with the show's iris beside the title, 320x100, 24-bit BMP.
// Leans on iris.h (mapped around the pupil), lettering.h and shapes.h; the dialog embeds the file at build time.
#include "common/picture_files.h"
#include "pictures/iris.h"
#include "pictures/lettering.h"
#include "pictures/shapes.h"

#include <cmath>

constexpr int BANNER_WIDTH = 320;
constexpr int BANNER_HEIGHT = 100;
constexpr float EYE_X = 64.0f;
constexpr float EYE_Y = 50.0f;
constexpr float EYE_HALF_WIDTH = 54.0f;
constexpr float EYE_HALF_HEIGHT = 30.0f;
constexpr float IRIS_RADIUS = 27.0f;
constexpr int SUPERSAMPLE = 3;

// Inside of the lens opening of the show's eyelids, with a soft edge of about a pixel.
static float lens_inside(float x, float y)
{
    float c = 0.5f + 0.5f * std::cos(3.14159265f * x / EYE_HALF_WIDTH);
    float limit = std::fabs(x) < EYE_HALF_WIDTH ? EYE_HALF_HEIGHT * std::pow(c, 0.65f) : 0.0f;
    return clamp01(limit - std::fabs(y) + 0.5f);
}

static Colour eye_sample(float px, float py)
{
    float x = px - EYE_X, y = py - EYE_Y;
    float r = std::sqrt(x * x + y * y);
    float u = std::atan2(x, -y) / 6.2831853f + 0.5f;
    // The iris itself ends at v = 0.5; a dim, cool eyeball fills the rest of the opening.
    Colour c = iris_colour(u, 0.5f * r / IRIS_RADIUS);
    float ball = 0.08f * (1.0f - smooth_step(0.0f, EYE_HALF_WIDTH, r));
    c = Colour{c.r + 0.5f * ball, c.g + 0.6f * ball, c.b + ball};
    return scale_colour(c, lens_inside(x, y));
}

static void draw_eye(Image& image)
{
    float weight = 1.0f / (SUPERSAMPLE * SUPERSAMPLE);
    for (int y = 0; y < BANNER_HEIGHT; ++y)
        for (int x = 0; x < BANNER_WIDTH / 2; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < SUPERSAMPLE; ++sy)
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    Colour c = eye_sample(x + (sx + 0.5f) / SUPERSAMPLE, y + (sy + 0.5f) / SUPERSAMPLE);
                    sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            Colour& p = pixel_at(image, x, y);
            float open = lens_inside(x + 0.5f - EYE_X, y + 0.5f - EYE_Y);
            p = Colour{p.r * (1.0f - open) + sum.r * weight, p.g * (1.0f - open) + sum.g * weight,
                       p.b * (1.0f - open) + sum.b * weight};
        }
    draw_stroke(image, lens_mask(BANNER_WIDTH, BANNER_HEIGHT, EYE_X, EYE_Y, EYE_HALF_WIDTH + 1.0f,
                                 EYE_HALF_HEIGHT + 1.0f, 1.0f),
                {1.0f, 0.55f, 0.25f}, 2.5f, 0.8f);
}

static Image banner_picture()
{
    Image image = make_image(BANNER_WIDTH, BANNER_HEIGHT);
    // A faint violet dusk behind everything, so the dialog's top is not a flat black slab.
    for (int y = 0; y < BANNER_HEIGHT; ++y)
        for (int x = 0; x < BANNER_WIDTH; ++x) {
            float d = std::hypot((x - EYE_X) / 160.0f, (y - EYE_Y) / 70.0f);
            pixel_at(image, x, y) = scale_colour(Colour{0.1f, 0.05f, 0.16f}, 1.0f - smooth_step(0.0f, 1.4f, d));
        }
    draw_eye(image);
    TextStyle title{{1.0f, 0.97f, 0.9f}, {1.0f, 0.72f, 0.42f}, {1.0f, 0.45f, 0.15f}, 2.5f, {0.5f, 0.12f, 0.2f}, 9.0f};
    draw_text_line(image, set_text(FONT_DISPLAY, "UMBRAFOLD", 25, 0.1f), 222, 54, title);
    draw_stroke(image, rule_mask(BANNER_WIDTH, BANNER_HEIGHT, 222.0f, 63.5f, 80.0f, 1.0f), {0.8f, 0.5f, 0.4f},
                2.0f, 0.6f);
    TextStyle group{{0.6f, 0.78f, 1.0f}, {0.5f, 0.65f, 0.95f}, {0.2f, 0.35f, 0.9f}, 2.0f, {0, 0, 0}, 1.0f};
    draw_text_line(image, set_text(FONT_TEXT, "VORX", 10, 0.6f), 222, 78, group);
    return image;
}

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "app/resources");
    write_bmp(banner_picture(), directory + "/banner.bmp");
    return 0;
}
