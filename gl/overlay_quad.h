// Quads of the 2D overlay primitives: the screen rectangle (or a larger one) with texture
// coordinates on unit 0 or on units 0 and 1, and the saved 2D set-up they are drawn in.
// Leans on gl/render_flags.h; shared by the GL resets and the 2D drawing.
#pragma once

#include "gl/draw.h"
#include "gl/render_flags.h"

// Texture coordinates of a rectangle: s at its left and right, t at its bottom and top.
struct TexRect {
  float s_left, s_right, t_bottom, t_top;
};

// The rectangle -extent..extent in x and y, counter-clockwise from the bottom left.
void textured_rect(Primitive mode, float extent, TexRect coords);
void textured_rect_two_units(Primitive mode, float extent, TexRect coords);
void untextured_rect(Primitive mode);
