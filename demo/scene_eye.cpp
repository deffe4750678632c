// The Voronoi eye: cones drawn from every cell centre under an orthographic view, so the depth
// test keeps the nearest centre's colour at each pixel; the lids blink on every pattern.
// Leans on demo/content.h (cone, rt_scene), the spectrum bands, render/ and the outline pass.
#include "demo/scene_eye.h"

#include "demo/cell_reach.h"
#include "demo/cone_batch.h"
#include "demo/content.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/rasterizer.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "shaders/post_passes.h"

#include <algorithm>
#include <cmath>

namespace {

struct EyeState {
  float colours[CELL_COUNT * 3];
  float positions[CELL_COUNT * 3];
  int ready;
  RandomState random;
  SectorMemory sectors;  // the quick bound's neighbour lists, kept from frame to frame
};
EyeState eye = {{}, {}, 0, {CELL_FIRST_SEED}, {}};

void first_cells() {
  for (int i = 0; i < CELL_COUNT * 3; i++) eye.colours[i] = frand(&eye.random);
  for (int i = 0; i < CELL_COUNT; i++) {
    eye.positions[i * 3 + 0] = 2.0f * frand(&eye.random) - 1.0f;
    eye.positions[i * 3 + 1] = 2.0f * frand(&eye.random) - 1.0f;
    eye.positions[i * 3 + 2] = 0.0f;
  }
  eye.ready = 1;
}

// Each cell wanders inside the unit disc along a path fixed by its eight numbers; the bass (c)
// and mid (m) bands shift the phases.
void wander_cells(float t, float c, float m) {
  eye.random.seed = CELL_SEED;
  for (int i = 0; i < CELL_COUNT; i++) {
    float r[8];
    for (float& ri : r) ri = frand(&eye.random);
    float fi = (float)i;
    float u = sin_rad(0.25f * r[0] * fi + 0.125f * r[1] * t - sin_rad(0.5f * r[2] * fi - 0.25f * r[3] * t) + c);
    float v = sin_rad(0.25f * r[4] * fi + 0.125f * r[5] * t - sin_rad(0.5f * r[6] * fi - 0.25f * r[7] * t) + m);
    eye.positions[i * 3 + 0] = v * table_sin(u);
    eye.positions[i * 3 + 1] = v * table_sin(u + 0.25f);
  }
}

// g = 1 keeps the wandering, g = 0 puts every cell on the ring of radius 0.5, g < 0 overshoots.
void blend_to_ring(float t, float bass) {
  float h = t >= 2.0f ? ease_cos(0.25f * (t - 2.0f)) : 0.0f;
  float w = 0.0075f * bass + 0.1f;
  float g = (1.0f - h + h * w) - (1.0f - ease_cos(std::fabs(7.0f - t)));
  for (int i = 0; i < CELL_COUNT; i++) {
    float* p = eye.positions + i * 3;
    float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A cell that wandered exactly onto the centre has no direction to the ring: it stays there
    // (where the ring's pull would divide zero by zero).
    if (length == 0.0f) continue;
    p[0] = (1.0f - g) * 0.5f * p[0] / length + g * p[0];
    p[1] = (1.0f - g) * 0.5f * p[1] / length + g * p[1];
  }
  eye.positions[0] = eye.positions[1] = eye.positions[2] = 0.0f;
}

// The cells' plane as the window sees it under the current matrices (an orthographic view, so the
// map is affine), and the viewport the cones are drawn into.
CellView current_view() {
  float modelview[16], projection[16];
  int viewport[4];
  matrix_read(MATRIX_MODELVIEW, modelview);
  matrix_read(MATRIX_PROJECTION, projection);
  read_viewport(viewport);
  // Clip coordinates of the plane's two unit directions and of its origin (column-major matrices);
  // w stays 1 under the orthographic view.
  const float model[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
  float clip[3][2];
  for (int k = 0; k < 3; k++) {
    float eye[4];
    for (int row = 0; row < 4; row++) {
      eye[row] = 0;
      for (int col = 0; col < 4; col++) eye[row] += modelview[col * 4 + row] * model[k][col];
    }
    for (int row = 0; row < 2; row++) {
      clip[k][row] = 0;
      for (int col = 0; col < 4; col++) clip[k][row] += projection[col * 4 + row] * eye[col];
    }
  }
  float half_w = 0.5f * (float)viewport[2], half_h = 0.5f * (float)viewport[3];
  CellView view;
  view.axes[0] = clip[0][0] * half_w;
  view.axes[1] = clip[1][0] * half_w;
  view.axes[2] = clip[0][1] * half_h;
  view.axes[3] = clip[1][1] * half_h;
  view.offset[0] = (float)viewport[0] + (clip[2][0] + 1.0f) * half_w;
  view.offset[1] = (float)viewport[1] + (clip[2][1] + 1.0f) * half_h;
  for (int i = 0; i < 4; i++) view.viewport[i] = (float)viewport[i];
  return view;
}

float cell_reaches[CELL_COUNT];
float cell_rims[CELL_COUNT * CONE_RIM];
unsigned char cone_shown[CELL_COUNT];

// Whether cell i's cone, as pulled in, lies wholly under the lids (a pixel to spare on every side).
bool hidden_by_lids(int i, const CellView& view, const LidEdge& lids) {
  const float* a = view.axes;
  float low[2] = {INFINITY, INFINITY}, high[2] = {-INFINITY, -INFINITY};
  for (int k = 0; k < CONE_VERTICES; k++) {
    float share = k == 0 ? 0.0f : cell_rims[i * CONE_RIM + k - 1];
    float x = eye.positions[i * 3 + 0] + share * cone_vertex_array[k * 3 + 0];
    float y = eye.positions[i * 3 + 1] + share * cone_vertex_array[k * 3 + 1];
    float window[2] = {a[0] * x + a[1] * y + view.offset[0], a[2] * x + a[3] * y + view.offset[1]};
    for (int c = 0; c < 2; c++) {
      low[c] = std::min(low[c], window[c]);
      high[c] = std::max(high[c], window[c]);
    }
  }
  // To the lids' coordinates, -1 to 1 across the viewport; what lies outside it is never drawn.
  float lid_low[2], lid_high[2];
  for (int c = 0; c < 2; c++) {
    float origin = view.viewport[c], size = view.viewport[c + 2];
    lid_low[c] = std::max(-1.0f, 2.0f * (low[c] - 1.0f - origin) / size - 1.0f);
    lid_high[c] = std::min(1.0f, 2.0f * (high[c] + 1.0f - origin) / size - 1.0f);
    if (lid_low[c] > lid_high[c]) return true;
  }
  return lids_cover(lids, lid_low[0], lid_high[0], lid_low[1], lid_high[1]);
}

// Each cone reaches only as far as its cell can win, so the picture is that of full cones for a
// fraction of the fill; cones that win nowhere in view, or only under the lids drawn in front of
// them beforehand, are left out.
void draw_cell_cones(const LidEdge* lids) {
  CellView view = current_view();
  // Outside the rectangle the lids leave open no cone shows, so the reaches are bounded within it.
  CellView open = view;
  if (lids) {
    float box[4];
    if (!lids_open_box(*lids, box)) return;
    for (int c = 0; c < 2; c++) {
      float origin = view.viewport[c], size = view.viewport[c + 2];
      open.viewport[c] = origin + (box[2 * c] + 1.0f) * 0.5f * size;
      open.viewport[c + 2] = (box[2 * c + 1] - box[2 * c]) * 0.5f * size;
    }
  }
  // A software rasterizer pays for every pixel, so the cones are cut as tight as can be proved and
  // those the lids hide are left out; a GPU fills a few screens more for nothing (under the lids,
  // drawn first and nearest, its depth test turns the cones away before they are shaded), and the
  // quick bound spares the CPU.
  bool dear = fill_is_dear();
  if (dear)
    cell_reach(eye.positions, CELL_COUNT, &open, cell_reaches, cell_rims);
  else
    cell_reach_by_sectors(eye.positions, CELL_COUNT, &open, &eye.sectors, cell_reaches, cell_rims);
  for (int i = 0; i < CELL_COUNT; i++)
    cone_shown[i] = cell_reaches[i] > 0 && !(dear && lids && hidden_by_lids(i, view, *lids));
  draw_cone_batch(cell_rims, cone_shown);
}

// Bass swell, square cells on the 16:9 picture, the opening zoom, the slow turn, the final shrink.
void eye_transform(float t, float bass) {
  float q = clampf(0.15f * bass - 0.1f, 0.0f, 1.0f);
  float k = 1.0f + 0.125f * q * q;
  matrix_scale(k, k, 1.0f);
  matrix_scale(1.0f, 1.7777778f, 1.0f);
  float z = eye_zoom(t);
  matrix_scale(z, z, 1.0f);
  matrix_rotate(30.0f * t, 0.0f, 0.0f, 1.0f);
  if (t > 8.0f) {
    float s = 1.0f - ((t - 8.0f) * 0.5f) * ((t - 8.0f) * 0.5f);
    matrix_scale(s, s, 1.0f);
  }
}

// One lid: a strip between the lens edge y = sign a b f(x) and the far edge y = sign 3 b.
void draw_lid(const LidEdge& edge, float sign) {
  draw_begin(PRIM_TRIANGLE_STRIP);
  for (int k = 0; k <= LID_STEPS; k++) {
    draw_vertex2(edge.x[k], sign * edge.height[k]);
    draw_vertex2(edge.x[k], sign * 3.0f * edge.lids.b);
  }
  draw_end();
}

void draw_lid_sides(float b) {
  draw_begin(PRIM_QUADS);
  draw_vertex2(-2.0f, -3.0f);
  draw_vertex2(-b, -3.0f);
  draw_vertex2(-b, 3.0f);
  draw_vertex2(-2.0f, 3.0f);
  draw_vertex2(2.0f, -3.0f);
  draw_vertex2(b, -3.0f);
  draw_vertex2(b, 3.0f);
  draw_vertex2(2.0f, 3.0f);
  draw_end();
}

void draw_lid_mask(const LidEdge& lids) {
  set_colour(0.0f, 0.0f, 0.0f, 1.0f);
  draw_lid(lids, 1.0f);
  draw_lid(lids, -1.0f);
  draw_lid_sides(lids.lids.b);
}

}  // namespace

float eye_zoom(float t) {
  if (t >= 4.0f) return 1.0f;
  float e = clampf((4.0f - t) * 0.25f, 0.0f, 1.0f);
  return 1.0f + 40.0f * e * e * e * e;
}

EyelidShape eye_lids(float t) {
  float a = ease_cos(t / 4.0f) - 0.9f * pattern_pulse(t);
  float wide = std::max(0.0f, 0.5f * t - 3.0f);
  float b = 1.0f + wide * wide - 0.75f * ease_cos(t - 6.0f);
  return EyelidShape{a, b};
}

void update_cells(float t, Bands bands) {
  if (!eye.ready) first_cells();
  float c = clampf(0.05f * bands.level[0] - 0.1f, 0.0f, 1.0f);
  float m = clampf(0.05f * bands.level[2] - 0.1f, 0.0f, 1.0f);
  wander_cells(t, 0.2f * c * c, m * m);
  blend_to_ring(t, bands.level[0]);
}

void prepare_eye() {
  if (!eye.ready) first_cells();
  prepare_cone_batch();
}

const float* cell_positions() { return eye.positions; }

const float* cell_colours() { return eye.colours; }

void draw_cells(float t, Bands bands, const LidEdge* lids) {
  update_cells(t, bands);
  draw_cell_cones(lids);
}

void draw_eyelids(const LidEdge& lids) {
  push_gl_state();
  begin_2d(RF_NOCULL | RF_NODEPTHTEST);
  draw_lid_mask(lids);
  pop_gl_state();
}

void draw_eyelids_in_front(const LidEdge& lids) {
  push_gl_state();
  begin_2d(RF_NOCULL);
  switch_on(SWITCH_DEPTH_TEST);
  set_depth_write(true);
  set_depth_test(COMPARE_ALWAYS);
  set_depth_range(0.0, 0.0);
  draw_lid_mask(lids);
  pop_gl_state();
}

void lids_open_in_viewport(const LidEdge& lids, int open[4]) {
  int viewport[4];
  read_viewport(viewport);
  if (!lids_open_pixels(lids, viewport, 1, open)) std::fill(open, open + 4, 0);
}

void scene_eye(FrameInput frame, float t, int outline) {
  push_render_target(rt_scene);
  reset_pass_state(nullptr);
  clear_to(0.1f, 0.1f, 0.1f, 1.0f);
  // The cones need the depth test that begin_2d turns off.
  begin_2d(0);
  switch_on(SWITCH_DEPTH_TEST);
  set_depth_write(true);
  eye_transform(t, frame.bands.level[0]);
  bool lidded = (double)t < 8.5;
  LidEdge lids = lid_edge(eye_lids(t));
  if (lidded) draw_eyelids_in_front(lids);
  draw_cells(t, frame.bands, lidded ? &lids : nullptr);
  // Outside what the lids leave open the picture is black, and so is its outline there.
  int open[4] = {0, 0, 0, 0};
  if (lidded && outline) lids_open_in_viewport(lids, open);
  pop_render_target();
  if (outline)
    outline_pass(rt_scene, 1.0f, 0.0f, clampf(t, 0.0f, 1.0f), 0.15f * clampf(t - 1.0f, 0.0f, 1.0f),
                 lidded ? open : nullptr);
}
