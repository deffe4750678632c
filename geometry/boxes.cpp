// Box batches: eight corners per box spread to the 24 quad vertices of its faces, drawn from one
// vertex array per call as quads in order.
// Leans on the scratch pool, the quad arrays of gl/quad_arrays.h and the draw counters.
#include "geometry/boxes.h"

#include "core/scratch_pool.h"
#include "core/vec3.h"
#include "geometry/draw_counts.h"
#include "gl/mesh_arrays.h"
#include "gl/quad_arrays.h"
#include "gl/render_flags.h"

namespace {

// Corner c of an axis-aligned box: bit 0 picks hi.x, bit 1 hi.y, bit 2 hi.z. Faces: bottom, top,
// back, right, front, left.
constexpr unsigned char AXIS_BOX_FACES[BOX_VERTICES] = {
    0, 1, 5, 4, 6, 7, 3, 2, 0, 2, 3, 1, 1, 3, 7, 5, 5, 7, 6, 4, 4, 6, 2, 0,
};
// Corner c of an oriented box: bit 0 picks +u, bit 1 +v, bit 2 the far end. Faces: base, far end,
// then the four sides.
constexpr unsigned char ORIENTED_BOX_FACES[BOX_VERTICES] = {
    0, 1, 3, 2, 6, 7, 5, 4, 0, 4, 5, 1, 1, 5, 7, 3, 3, 7, 6, 2, 2, 6, 4, 0,
};

void spread_corners(const float corners[8][3], const unsigned char* faces, float* out) {
  for (int v = 0; v < BOX_VERTICES; v++, out += 3) {
    const float* corner = corners[faces[v]];
    out[0] = corner[0];
    out[1] = corner[1];
    out[2] = corner[2];
  }
}

// u before normalisation enters u x d; only the direction of v matters.
void cross_section(const float* d, float* u, float* v) {
  static const float x_axis[3] = {1, 0, 0};
  static const float z_axis[3] = {0, 0, 1};
  cross3(d, x_axis, u);
  float raw[3] = {u[0], u[1], u[2]};
  if (!normalize3(u)) {
    cross3(d, z_axis, u);
    raw[0] = u[0], raw[1] = u[1], raw[2] = u[2];
    normalize3(u);
  }
  cross3(raw, d, v);
  normalize3(v);
}

void oriented_corners(const float* b, const float* d, const float* s, float corners[8][3]) {
  float u[3], v[3];
  cross_section(d, u, v);
  for (int c = 0; c < 8; c++) {
    float su = (c & 1) ? s[0] : -s[0];
    float sv = (c & 2) ? s[2] : -s[2];
    float length = (c & 4) ? 2 * s[1] : 0;
    for (int k = 0; k < 3; k++) corners[c][k] = b[k] + su * u[k] + sv * v[k] + length * d[k];
  }
}

void draw_quads(const float* vertices, int count) {
  draw_position_quads(vertices, BOX_VERTICES * count);
  count_drawn(48 * count, BOX_VERTICES * count);
}

float* vertex_block(int count) { return (float*)tempmalloc(sizeof(float) * 3 * BOX_VERTICES * count); }

}  // namespace

void build_box_vertices(const float* centres, const float* half_sizes, int count, float* out) {
  for (int j = 0; j < count; j++, out += 3 * BOX_VERTICES) {
    const float* c = centres + 3 * j;
    const float* h = half_sizes + 3 * j;
    float corners[8][3];
    for (int k = 0; k < 8; k++) {
      corners[k][0] = (k & 1) ? c[0] + h[0] : c[0] - h[0];
      corners[k][1] = (k & 2) ? c[1] + h[1] : c[1] - h[1];
      corners[k][2] = (k & 4) ? c[2] + h[2] : c[2] - h[2];
    }
    spread_corners(corners, AXIS_BOX_FACES, out);
  }
}

void build_oriented_box_vertices(const float* bases, const float* directions, int count, const float* sizes,
                                 float* out) {
  for (int j = 0; j < count; j++, out += 3 * BOX_VERTICES) {
    float corners[8][3];
    oriented_corners(bases + 3 * j, directions + 3 * j, sizes + 3 * j, corners);
    spread_corners(corners, ORIENTED_BOX_FACES, out);
  }
}

void draw_boxes(const float* centres, const float* half_sizes, int count) {
  if (count <= 0) return;
  void* mark = tempmalloc(0);
  float* vertices = vertex_block(count);
  build_box_vertices(centres, half_sizes, count, vertices);
  draw_quads(vertices, count);
  tmpfree(mark);
}

void draw_oriented_boxes(const float* bases, const float* directions, int count, const float* sizes,
                         RenderFlags flags) {
  if (count <= 0) return;
  void* mark = tempmalloc(0);
  float* vertices = vertex_block(count);
  build_oriented_box_vertices(bases, directions, count, sizes, vertices);
  apply_render_flags(flags);
  draw_quads(vertices, count);
  tmpfree(mark);
}
