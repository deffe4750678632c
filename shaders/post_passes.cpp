// The blur and outline passes: the pass triangle through the two GLSL programs over a target's
// colour, every uniform set by name on each call; no matrix or fixed-function state involved.
// Leans on shaders/shader_program.h, the render-target stack and gl/pass_quad.h.
#include "shaders/post_passes.h"

#include "gl/gl_state.h"
#include "gl/pass_quad.h"
#include "gl/render_state.h"
#include "shaders/shader_program.h"

#include <algorithm>
#include <cmath>

namespace {

// The farthest texel a blur tap reads, in texels from the pixel: 14, and one more for safety.
constexpr int BLUR_REACH = 15;

void set_blur_uniforms(unsigned int program, float step_x, float step_y, float bias, float scale) {
  use_shader_program(program);
  set_uniform_int(program, "t_color", 0);
  set_uniform_vec2(program, "radius", step_x, step_y);
  set_uniform_float(program, "bias", bias);
  set_uniform_float(program, "scale", scale);
}

// One axis of the blur: reads from, writes the whole viewport of the target pushed by the caller.
// On a target of from's size, the pixels whose taps all fall inside the picture go through
// the program that reads texels by index; the strips along the two edges the axis crosses, where
// taps meet the black border, through the filtering one.
void blur_half(const RenderTarget* from, float step_x, float step_y, float bias, float scale) {
  bind_pass_source(from->color_tex, 0, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  const RenderTarget* target = target_stack[target_depth];
  int along = step_x > 0.0f ? 0 : 1;
  int size[2] = {target->width, target->height};
  bool split = target->width == from->width && target->height == from->height && size[along] > 2 * BLUR_REACH;
  if (split) {
    set_blur_uniforms(blur_texel_program, step_x, step_y, bias, scale);
    switch_on(SWITCH_SCISSOR_TEST);
    int inner[4] = {0, 0, size[0], size[1]};
    inner[along] = BLUR_REACH;
    inner[along + 2] = size[along] - 2 * BLUR_REACH;
    set_scissor(inner[0], inner[1], inner[2], inner[3]);
    draw_pass_quad();
  }
  set_blur_uniforms(blur_program, step_x, step_y, bias, scale);
  if (!split) {
    draw_pass_quad();
    return;
  }
  for (int start : {0, size[along] - BLUR_REACH}) {
    int strip[4] = {0, 0, size[0], size[1]};
    strip[along] = start;
    strip[along + 2] = BLUR_REACH;
    set_scissor(strip[0], strip[1], strip[2], strip[3]);
    draw_pass_quad();
  }
  switch_off(SWITCH_SCISSOR_TEST);
}

// The outline's neighbours lie one texel apart. On a picture the size of the target every tap of a
// pixel then falls on a texel centre, where the linear filter returns that texel up to the
// rasterizer's interpolation rounding: nearest sampling reads one texel instead of four and halves
// the pass, for a level or two in a few pixels after the composition. Only the outermost ring of
// pixels has taps outside the picture, where the linear filter blends in the black border, so the
// ring keeps the linear filter.
bool target_is_source_size(const RenderTarget* source) {
  const RenderTarget* target = target_stack[target_depth];
  return target_depth > 0 && source->width == target->width && source->height == target->height;
}

bool taps_on_texels(const RenderTarget* source, float radius) {
  return radius == 1.0f && target_is_source_size(source) && source->width > 2 && source->height > 2;
}

// The part of a target of source's size the pass writes, x, y, width, height: all of it, or the live
// rectangle grown by the taps' reach (a bilinear tap reads a texel beyond its offset).
struct DrawnRect {
  int at[4];
};

DrawnRect drawn_rect(const RenderTarget* source, float radius, const int* live) {
  DrawnRect drawn = {{0, 0, source->width, source->height}};
  if (!live) return drawn;
  int reach = (int)std::ceil(radius) + 1;
  for (int c = 0; c < 2; c++) {
    int low = std::max(live[c] - reach, 0), high = std::min(live[c] + live[c + 2] + reach, drawn.at[c + 2]);
    drawn.at[c] = low;
    drawn.at[c + 2] = std::max(high - low, 0);
  }
  return drawn;
}

// The pass triangle cut to the rectangle x, y, width, height inside the drawn one.
void draw_scissored(int x, int y, int width, int height, const DrawnRect& drawn) {
  const int* d = drawn.at;
  int x0 = std::max(x, d[0]), y0 = std::max(y, d[1]);
  int x1 = std::min(x + width, d[0] + d[2]), y1 = std::min(y + height, d[1] + d[3]);
  if (x0 >= x1 || y0 >= y1) return;
  set_scissor(x0, y0, x1 - x0, y1 - y0);
  draw_pass_quad();
}

void draw_outline_inside_then_ring(const RenderTarget* source, const DrawnRect& drawn) {
  int w = source->width;
  int h = source->height;
  switch_on(SWITCH_SCISSOR_TEST);
  bind_pass_source(source->color_tex, 0, PASS_NEAREST, PASS_CLAMP_TO_EDGE);
  draw_scissored(1, 1, w - 2, h - 2, drawn);
  bind_pass_source(source->color_tex, 0, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  draw_scissored(0, 0, w, 1, drawn);
  draw_scissored(0, h - 1, w, 1, drawn);
  draw_scissored(0, 1, 1, h - 2, drawn);
  draw_scissored(w - 1, 1, 1, h - 2, drawn);
  switch_off(SWITCH_SCISSOR_TEST);
}

// The target's colour where the pass does not draw: what it draws where every tap reads black.
void clear_outside() {
  float previous[4];
  read_clear_colour(previous);
  set_clear_colour(0.0f, 0.0f, 0.0f, 1.0f);
  clear_colour_buffer();
  set_clear_colour(previous[0], previous[1], previous[2], previous[3]);
}

}  // namespace

// Two texels per step along one axis, both steps from the source's size whatever temp's size.
// Each half writes every pixel of its target, so neither is cleared first.
void blur_pass(RenderTarget* source, RenderTarget* temp, float bias, float scale) {
  begin_pass(PASS_REPLACE);
  push_render_target(temp);
  blur_half(source, static_cast<float>(2.0 / source->width), 0.0f, bias, scale);
  pop_render_target();
  push_render_target(source);
  blur_half(temp, 0.0f, static_cast<float>(2.0 / source->height), bias, scale);
  pop_render_target();
  use_shader_program(0);
}

// Source must not be the current target: it is sampled while the current one is written.
void outline_pass(RenderTarget* source, float radius, float bias, float scale, float cthru, const int* live) {
  if (bias != 0.0f || !target_is_source_size(source)) live = nullptr;
  DrawnRect drawn = drawn_rect(source, radius, live);
  set_viewport();
  begin_pass(PASS_REPLACE);
  if (live) clear_outside();
  use_shader_program(outline_program);
  set_uniform_int(outline_program, "colortex", 0);
  bind_pass_source(source->color_tex, 0, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  set_uniform_float(outline_program, "radiusx", static_cast<float>(1.0 / source->width * radius));
  set_uniform_float(outline_program, "radiusy", static_cast<float>(1.0 / source->height * radius));
  set_uniform_float(outline_program, "scale", scale);
  set_uniform_float(outline_program, "bias", bias);
  set_uniform_float(outline_program, "cthru", cthru);
  if (taps_on_texels(source, radius)) {
    draw_outline_inside_then_ring(source, drawn);
  } else if (live) {
    switch_on(SWITCH_SCISSOR_TEST);
    draw_scissored(0, 0, source->width, source->height, drawn);
    switch_off(SWITCH_SCISSOR_TEST);
  } else {
    draw_pass_quad();
  }
  use_shader_program(0);
}
