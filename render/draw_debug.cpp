// Developer drawings: the depth buffer shown as a grey picture, axes, reference grids and a
// graph of 512 values such as the spectrum.
// Leans on the scratch pool, the texture upload of texture_create.h and gl/gl_state.h.
#include "render/draw_2d.h"

#include "core/display_settings.h"
#include "core/math.h"
#include "core/scratch_pool.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "texture/texture_create.h"

#include <cstring>

namespace {

constexpr int GRID_HALF_CELLS = 16;
constexpr int GRAPH_VALUES = 512;
constexpr float GRAPH_BASE = -0.9f;
constexpr float GRAPH_TOP = 0.1f;

// In place from the end backwards, so no byte is overwritten before it is spread.
void spread_to_grey(unsigned char* pixels, size_t count) {
  for (size_t i = count; i-- > 0;) std::memset(pixels + i * 4, pixels[i], 4);
}

// Lines of one plane: a runs along the first axis, b along the second.
void grid_lines(float spacing, void (*vertex)(float a, float b)) {
  float half = GRID_HALF_CELLS * spacing;
  draw_begin(PRIM_LINES);
  for (int i = -GRID_HALF_CELLS; i <= GRID_HALF_CELLS; i++) {
    if (i == 0)
      set_colour_rgb(1, 0, 0);
    else
      set_colour_rgb(1, 1, 1);
    vertex(i * spacing, -half);
    vertex(i * spacing, half);
    vertex(-half, i * spacing);
    vertex(half, i * spacing);
  }
  draw_end();
}

void draw_grid(float spacing, void (*vertex)(float a, float b)) {
  push_gl_state();
  switch_off(SWITCH_TEXTURE_2D);
  switch_off(SWITCH_DEPTH_TEST);
  grid_lines(spacing, vertex);
  pop_gl_state();
}

void vertex_yz(float a, float b) { draw_vertex3(0, a, b); }
void vertex_xz(float a, float b) { draw_vertex3(a, 0, b); }

float graph_height(float value, float divisor, float offset, float scale) {
  float top = GRAPH_BASE + (value / divisor - offset) * scale;
  if (top < GRAPH_BASE) return GRAPH_BASE;
  return top > GRAPH_TOP ? GRAPH_TOP : top;
}

}  // namespace

// The buffer is as large as the screen's power-of-two texture; bytes beyond the screen area are
// cleared so the upload is the same on every run.
void show_depth_buffer(const DisplaySettings& display, Texture* tex, float scale) {
  void* mark = tempmalloc(0);
  int cover_width = next_pow2(display.screen_width);
  int cover_height = next_pow2(static_cast<int>(display.screen_height * display.letterbox_scale));
  size_t pixel_count = static_cast<size_t>(cover_width) * cover_height;
  unsigned char* pixels = static_cast<unsigned char*>(tempmalloc(pixel_count * 4));
  std::memset(pixels, 0, pixel_count * 4);
  read_depth_bytes(display.screen_width, display.screen_height, scale, pixels);
  spread_to_grey(pixels, pixel_count);
  update_texture_pixels(tex, pixels);
  reset_gl_state(opaque_black);
  draw_texture_overlay_flipped(tex, 1, RF_NOCULL | RF_NODEPTHTEST);
  tmpfree(mark);
}

void draw_axes(float length) {
  push_gl_state();
  switch_off(SWITCH_TEXTURE_2D);
  switch_off(SWITCH_FOG);
  draw_begin(PRIM_LINES);
  set_colour_rgb(1, 0, 0);
  draw_vertex3(0, 0, 0);
  draw_vertex3(length, 0, 0);
  set_colour_rgb(0, 1, 0);
  draw_vertex3(0, 0, 0);
  draw_vertex3(0, length, 0);
  set_colour_rgb(0, 0, 1);
  draw_vertex3(0, 0, 0);
  draw_vertex3(0, 0, length);
  draw_end();
  pop_gl_state();
}

void draw_grid_yz(float spacing) { draw_grid(spacing, vertex_yz); }

void draw_grid_xz(float spacing) { draw_grid(spacing, vertex_xz); }

// Colours alternate every 64 values so neighbouring bands can be told apart; ticks below the base
// line mark every 4th value and, longer, every 16th.
void draw_value_graph(const float* values, const float* divisors, float offset, float scale) {
  push_gl_state();
  ortho_2d();
  switch_off(SWITCH_FOG);
  switch_off(SWITCH_TEXTURE_2D);
  draw_begin(PRIM_LINES);
  for (int i = 0; i < GRAPH_VALUES; i++) {
    float x = i / 256.0f - 1;
    if (i & 64)
      set_colour_rgb(0.4f, 1, 0.4f);
    else
      set_colour_rgb(0.4f, 0.6f, 1);
    draw_vertex2(x, GRAPH_BASE);
    draw_vertex2(x, graph_height(values[i], divisors[i], offset, scale));
    if (i % 4 != 0) continue;
    set_colour_rgb(1, 1, 1);
    draw_vertex2(x, GRAPH_BASE);
    draw_vertex2(x, GRAPH_BASE - (i % 16 == 0 ? 0.05f : 0.02f));
  }
  draw_end();
  pop_gl_state();
}
