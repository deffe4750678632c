// Generator of the particle sprite: a soft white glow with a faint four-point star, 256x256, black border.
// Leans on common/picture_files.h; the picture is drawn additively, so black is transparent.
#include "common/picture_files.h"

#include <cmath>

constexpr int SPRITE_SIZE = 256;

// A spike along one axis: thin near the centre, fading with distance.
static float spike(float along, float across)
{
    float width = 0.006f + 0.02f * std::fabs(along);
    return std::exp(-std::fabs(across) / width) * std::pow(std::max(0.0f, 1.0f - std::fabs(along)), 3.0f);
}

static Colour sprite_colour(float x, float y)
{
    float r = std::sqrt(x * x + y * y);
    float core = std::exp(-r * r / (2.0f * 0.11f * 0.11f));
    float halo = 0.55f / (1.0f + std::pow(r / 0.22f, 2.0f)) - 0.55f / (1.0f + std::pow(1.0f / 0.22f, 2.0f));
    float star = 0.35f * (spike(x, y) + spike(y, x));
    float d = 0.70710678f;
    float diagonal = 0.12f * (spike(d * (x + y), d * (x - y)) + spike(d * (x - y), d * (x + y)));
    // The whole glow is windowed to the inscribed circle, so the quad's edges stay black.
    float window = 1.0f - smooth_step(0.7f, 0.97f, r);
    Colour warm_white{1.0f, 0.98f, 0.95f};
    Colour cool{0.7f, 0.82f, 1.0f};
    Colour c = scale_colour(warm_white, 0.8f * core);
    Colour glow = scale_colour(cool, halo + star + diagonal);
    return scale_colour(Colour{c.r + glow.r, c.g + glow.g, c.b + glow.b}, window);
}

static Image sprite_picture()
{
    Image image = make_image(SPRITE_SIZE, SPRITE_SIZE);
    for (int y = 0; y < SPRITE_SIZE; ++y)
        for (int x = 0; x < SPRITE_SIZE; ++x) {
            float fx = (x + 0.5f) / (SPRITE_SIZE / 2) - 1.0f;
            float fy = (y + 0.5f) / (SPRITE_SIZE / 2) - 1.0f;
            pixel_at(image, x, y) = sprite_colour(fx, fy);
        }
    return image;
}

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "data");
    write_jpeg(sprite_picture(), directory + "/ostrin1.jpg");
    return 0;
}
