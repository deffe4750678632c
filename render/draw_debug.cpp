// Developer drawings: the depth buffer shown as a grey picture, axes, reference grids and a
// graph of 512 values such as the spectrum.
// Leans on the scratch pool, the texture upload of texture_create.h and gl/gl_state.h.
#include "render/draw_2d.h"

#include "core/display_settings.h"
#include "core/run_state.h"
#include "core/scratch_pool.h"
#include "gl/gl_state.h"
#include "texture/texture_create.h"

#include <cstring>

namespace {

constexpr int GRID_HALF_CELLS = 16;
constexpr int GRAPH_VALUES = 512;
constexpr float GRAPH_BASE = -0.9f;
constexpr float GRAPH_TOP = 0.1f;

void read_depth_bytes(unsigned char* pixels, float scale) {
  push_gl_state();
  glPixelTransferf(GL_DEPTH_SCALE, scale);
  glPixelTransferf(GL_DEPTH_BIAS, -(scale - 1));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen_width, screen_height, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, pixels);
  pop_gl_state();
}

// In place from the end backwards, so no byte is overwritten before it is spread.
void spread_to_grey(unsigned char* pixels, size_t count) {
  for (size_t i = count; i-- > 0;) std::memset(pixels + i * 4, pixels[i], 4);
}

// Lines of one plane: a runs along the first axis, b along the second.
void grid_lines(float spacing, void (*vertex)(float a, float b)) {
  float half = GRID_HALF_CELLS * spacing;
  glBegin(GL_LINES);
  for (int i = -GRID_HALF_CELLS; i <= GRID_HALF_CELLS; i++) {
    if (i == 0)
      glColor3f(1, 0, 0);
    else
      glColor3f(1, 1, 1);
    vertex(i * spacing, -half);
    vertex(i * spacing, half);
    vertex(-half, i * spacing);
    vertex(half, i * spacing);
  }
  glEnd();
}

void draw_grid(float spacing, void (*vertex)(float a, float b)) {
  push_gl_state();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  grid_lines(spacing, vertex);
  pop_gl_state();
}

void vertex_yz(float a, float b) { glVertex3f(0, a, b); }
void vertex_xz(float a, float b) { glVertex3f(a, 0, b); }

float graph_height(float value, float divisor, float offset, float scale) {
  float top = GRAPH_BASE + (value / divisor - offset) * scale;
  if (top < GRAPH_BASE) return GRAPH_BASE;
  return top > GRAPH_TOP ? GRAPH_TOP : top;
}

}  // namespace

// The buffer is as large as the screen's power-of-two texture; bytes beyond the screen area are
// cleared so the upload is the same on every run.
void show_depth_buffer(Texture* tex, float scale) {
  void* mark = tempmalloc(0);
  size_t pixel_count = static_cast<size_t>(pot_screen_width) * pot_screen_height;
  unsigned char* pixels = static_cast<unsigned char*>(tempmalloc(pixel_count * 4));
  std::memset(pixels, 0, pixel_count * 4);
  read_depth_bytes(pixels, scale);
  spread_to_grey(pixels, pixel_count);
  update_texture_pixels(tex, pixels);
  reset_gl_state(opaque_black);
  draw_texture_overlay_flipped(tex, 1, RF_NOCULL | RF_NODEPTHTEST);
  tmpfree(mark);
}

void draw_axes(float length) {
  push_gl_state();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glBegin(GL_LINES);
  glColor3f(1, 0, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(length, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3f(0, 0, 0);
  glVertex3f(0, length, 0);
  glColor3f(0, 0, 1);
  glVertex3f(0, 0, 0);
  glVertex3f(0, 0, length);
  glEnd();
  pop_gl_state();
}

void draw_grid_yz(float spacing) { draw_grid(spacing, vertex_yz); }

void draw_grid_xz(float spacing) { draw_grid(spacing, vertex_xz); }

// Colours alternate every 64 values so neighbouring bands can be told apart; ticks below the base
// line mark every 4th value and, longer, every 16th.
void draw_value_graph(const float* values, const float* divisors, float offset, float scale) {
  push_gl_state();
  ortho_2d();
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINES);
  for (int i = 0; i < GRAPH_VALUES; i++) {
    float x = i / 256.0f - 1;
    if (i & 64)
      glColor3f(0.4f, 1, 0.4f);
    else
      glColor3f(0.4f, 0.6f, 1);
    glVertex2f(x, GRAPH_BASE);
    glVertex2f(x, graph_height(values[i], divisors[i], offset, scale));
    if (i % 4 != 0) continue;
    glColor3f(1, 1, 1);
    glVertex2f(x, GRAPH_BASE);
    glVertex2f(x, GRAPH_BASE - (i % 16 == 0 ? 0.05f : 0.02f));
  }
  glEnd();
  pop_gl_state();
}
