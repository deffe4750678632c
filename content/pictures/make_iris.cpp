// Generator of the iris texture: an equirectangular 1024x512 picture with the pupil at the top pole.
// Leans on iris.h for the picture and common/picture_files.h to write the JPEG.
#include "common/picture_files.h"
#include "pictures/iris.h"

constexpr int IRIS_WIDTH = 1024;
constexpr int IRIS_HEIGHT = 512;
constexpr int SUPERSAMPLE = 2;

static Image iris_texture()
{
    Image image = make_image(IRIS_WIDTH, IRIS_HEIGHT);
    float weight = 1.0f / (SUPERSAMPLE * SUPERSAMPLE);
    for (int y = 0; y < IRIS_HEIGHT; ++y)
        for (int x = 0; x < IRIS_WIDTH; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < SUPERSAMPLE; ++sy)
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    float u = (x + (sx + 0.5f) / SUPERSAMPLE) / IRIS_WIDTH;
                    float v = (y + (sy + 0.5f) / SUPERSAMPLE) / IRIS_HEIGHT;
                    Colour c = iris_colour(u, v);
                    sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            pixel_at(image, x, y) = scale_colour(sum, weight);
        }
    return image;
}

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "data");
    write_jpeg(iris_texture(), directory + "/iris3.jpg");
    return 0;
}
