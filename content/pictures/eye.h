// The show's eye as a picture: the iris in the lens-shaped opening of the lids, a dim eyeball
// around it and the lids' glowing outline; drawn into the dialog banner and the program's icon.
// Leans on iris.h (mapped around the pupil) and shapes.h for the outline.
#pragma once

#include "common/image.h"

struct EyeShape {
    float x, y;                    // centre of the pupil
    float half_width, half_height; // of the lens opening
    float iris_radius;
    float outline_width;
    float glow_sigma;
};

// Draws the eye over the picture, supersampled per pixel by supersample x supersample.
void draw_eye(Image& image, const EyeShape& eye, int supersample);
