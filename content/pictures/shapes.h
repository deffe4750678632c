// Thin luminous strokes for the cards and the banner: a rule that fades at its ends and the eye-lens outline.
// Leans on common/image.h masks; the strokes are anti-aliased by distance to the ideal curve.
#pragma once

#include "common/image.h"

// Horizontal rule centred at (cx, y), fading to nothing over its outer quarters.
Mask rule_mask(int width, int height, float cx, float y, float half_length, float thickness);

// Outline of the eye opening |y| < height * ((1 + cos(pi x / half_width)) / 2)^0.65, centred at (cx, cy):
// the shape of the show's eyelids.
Mask lens_mask(int width, int height, float cx, float cy, float half_width, float half_height, float thickness);

// Adds a stroke with its glow in one colour.
void draw_stroke(Image& image, const Mask& stroke, Colour colour, float glow_sigma, float glow_strength);
