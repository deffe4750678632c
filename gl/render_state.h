// Raster state of the render layer that the flag word does not carry: switches, blending, masks,
// the depth and alpha tests, scissor, clears, and waiting for the driver.
// Leans on nothing; gl/render_state.cpp turns these into driver state.
#pragma once

// The switches callers turn on and off by themselves. Texturing switches act on the active unit.
enum Switch {
  SWITCH_BLEND,
  SWITCH_DEPTH_TEST,
  SWITCH_CULL_FACE,
  SWITCH_FOG,
  SWITCH_LIGHTING,
  SWITCH_ALPHA_TEST,
  SWITCH_SCISSOR_TEST,
  SWITCH_LINE_SMOOTH,
  SWITCH_TEXTURE_1D,
  SWITCH_TEXTURE_2D,
  SWITCH_TEXTURE_CUBE_MAP,
  SWITCH_TEXGEN_S,
  SWITCH_TEXGEN_T,
};

enum BlendFactor {
  BLEND_ZERO,
  BLEND_ONE,
  BLEND_SRC_COLOUR,
  BLEND_ONE_MINUS_SRC_COLOUR,
  BLEND_SRC_ALPHA,
  BLEND_ONE_MINUS_SRC_ALPHA,
  BLEND_DST_COLOUR,
  BLEND_ONE_MINUS_DST_COLOUR,
  BLEND_DST_ALPHA,
  BLEND_ONE_MINUS_DST_ALPHA,
};

enum Comparison { COMPARE_NEVER, COMPARE_LESS, COMPARE_EQUAL, COMPARE_LEQUAL, COMPARE_GREATER, COMPARE_ALWAYS };

void switch_on(Switch which);
void switch_off(Switch which);
void set_blend(BlendFactor source, BlendFactor destination);
void set_colour_mask(bool red, bool green, bool blue, bool alpha);
void set_depth_write(bool on);
void set_depth_test(Comparison pass_when);
void set_depth_range(double near_value, double far_value);
// Fragments pass when their alpha compares so against the reference.
void set_alpha_test(Comparison pass_when, float reference);
void set_scissor(int x, int y, int width, int height);
void set_viewport_rect(int x, int y, int width, int height);
// The viewport in use: x, y, width, height.
void read_viewport(int rect[4]);
void set_clear_colour(float r, float g, float b, float a);
void read_clear_colour(float rgba[4]);
// Clears the colour (and depth) of the viewport's target with the clear colour (and the far plane).
void clear_colour_buffer();
void clear_depth_buffer();
void clear_colour_and_depth();
void set_line_width(float width);
// Hands every draw asked for to the driver (before presenting a frame); finish_drawing also returns
// only once the driver has drawn them.
void flush_drawing();
void finish_drawing();
