// Generator of the setup dialog's banner: an eye with the show's iris beside the title, 320x100, 24-bit BMP.
// Leans on eye.h, lettering.h and shapes.h; the dialog embeds the file at build time.
#include "common/picture_files.h"
#include "pictures/eye.h"
#include "pictures/lettering.h"
#include "pictures/shapes.h"

#include <cmath>

constexpr int BANNER_WIDTH = 320;
constexpr int BANNER_HEIGHT = 100;
constexpr EyeShape BANNER_EYE = {64.0f, 50.0f, 54.0f, 30.0f, 27.0f, 1.0f, 2.5f};
constexpr int SUPERSAMPLE = 3;

static Image banner_picture()
{
    Image image = make_image(BANNER_WIDTH, BANNER_HEIGHT);
    // A faint violet dusk behind everything, so the dialog's top is not a flat black slab.
    for (int y = 0; y < BANNER_HEIGHT; ++y)
        for (int x = 0; x < BANNER_WIDTH; ++x) {
            float d = std::hypot((x - BANNER_EYE.x) / 160.0f, (y - BANNER_EYE.y) / 70.0f);
            pixel_at(image, x, y) = scale_colour(Colour{0.1f, 0.05f, 0.16f}, 1.0f - smooth_step(0.0f, 1.4f, d));
        }
    draw_eye(image, BANNER_EYE, SUPERSAMPLE);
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
