// Generator of the program's icon: the banner's eye alone on its violet dusk, as square PNGs of
// the sizes desktops ask for. Leans on eye.h; writes <dir>/<N>x<N>/umbrafold.png for each size.
#include "common/picture_files.h"
#include "pictures/eye.h"

#include <cmath>
#include <string>
#include <sys/stat.h>

constexpr int ICON_SIZES[] = {48, 128, 256};
constexpr int SUPERSAMPLE = 3;

// The banner's eye (54 x 30 half sizes, iris 27, outline 1 and glow 2.5 pixels) scaled to fill
// most of the square's width.
static EyeShape icon_eye(int size)
{
    float scale = 0.46f * size / 54.0f;
    float outline = std::fmax(1.0f, scale);
    return EyeShape{size * 0.5f, size * 0.5f, 54.0f * scale, 30.0f * scale, 27.0f * scale, outline, 2.5f * outline};
}

static Image icon_picture(int size)
{
    Image image = make_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) / (0.7f * size);
            pixel_at(image, x, y) = scale_colour(Colour{0.1f, 0.05f, 0.16f}, 1.6f - smooth_step(0.0f, 1.0f, d));
        }
    draw_eye(image, icon_eye(size), SUPERSAMPLE);
    return image;
}

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "packaging/icons");
    for (int size : ICON_SIZES) {
        std::string folder = directory + "/" + std::to_string(size) + "x" + std::to_string(size);
        mkdir(folder.c_str(), 0755);
        write_png(icon_picture(size), folder + "/umbrafold.png");
    }
    return 0;
}
