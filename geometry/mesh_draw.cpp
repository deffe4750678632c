// Mesh drawing through display lists, per-call triangle arrays, and the normals debug view.
// Leans on gl/gl_state.h (state push, raster flags), the scratch pool and the draw counters.
#include "geometry/mesh_draw.h"

#include "core/scratch_pool.h"
#include "geometry/draw_counts.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/render_state.h"

#include <cstring>

namespace {

// Draws built meshes from their static mesh and loose triangles straight from arrays, adding
// triangle and vertex counts to the frame's counters each time. The drawers that take a Mesh and
// flags wrap their state changes in a push and pop, while call_mesh_list draws under whatever
// state is in force. The two array drawers meet in this helper, and the lit one first builds
// normals with the mesh builder's own routines.
void draw_arrays(const MeshArrays* arrays, const int* indices, int vertex_count, int triangle_count,
                 RenderFlags flags) {
  draw_indexed_triangles(arrays, indices, triangle_count, flags);
  count_drawn(triangle_count, vertex_count);
}

// From (1, 0, 0) along (0, 1, 0) with length 0.5 the line ends at (1, 0.5, 0). A zero normal, as a
// zero-area triangle has, makes both ends the same point.
void line_along(const float* from, const float* direction, float length) {
  draw_vertex3(from[0], from[1], from[2]);
  draw_vertex3(from[0] + length * direction[0], from[1] + length * direction[1], from[2] + length * direction[2]);
}

}  // namespace

void draw_mesh(const Mesh* mesh, RenderFlags flags) {
  push_gl_state();
  apply_render_flags(flags);
  draw_static_mesh(mesh->list);
  count_drawn(mesh->triangle_count, mesh->vertex_count);
  pop_gl_state();
}

void draw_mesh_edges(const Mesh* mesh, RenderFlags flags) {
  push_gl_state();
  apply_render_flags(flags);
  draw_static_mesh_edges(mesh->list);
  // Counts the mesh's triangles, not the lines drawn for their edges.
  count_drawn(mesh->triangle_count, mesh->vertex_count);
  pop_gl_state();
}

void call_mesh_list(const Mesh* mesh) {
  draw_static_mesh(mesh->list);
  count_drawn(mesh->triangle_count, mesh->vertex_count);
}

void draw_triangle_arrays(const float* positions, const float* normals, const float* texcoords, const float* colors,
                          const int* indices, int vertex_count, int triangle_count, RenderFlags flags) {
  if (triangle_count < 1) return;
  // Colours have four components here, but three in the lit drawer, whose colours come from
  // fill_vector_colors.
  MeshArrays arrays = {positions, normals, texcoords, colors, 4, nullptr};
  draw_arrays(&arrays, indices, vertex_count, triangle_count, flags);
}

void draw_triangles_lit(const float* positions, const float* texcoords, const int* indices, int vertex_count,
                        int triangle_count, RenderFlags flags) {
  if (triangle_count < 1) return;
  // Marks the pool's position, so that the one tmpfree at the end gives back normals and colours
  // together. It must come after the draw, which still reads them.
  void* mark = tempmalloc(0);
  float* normals = (float*)tempmalloc(sizeof(float) * 3 * vertex_count);
  // add_face_normal adds to what is there, so the sums must start at zero.
  memset(normals, 0, sizeof(float) * 3 * vertex_count);
  float face_normal[3];
  // face_normal only receives each triangle's normal and is not read afterwards; the sums in
  // normals are the result.
  for (int t = 0; t < triangle_count; t++) add_face_normal(positions, indices + 3 * t, normals, face_normal);
  normalize_vertex_normals(normals, vertex_count);
  float* colors = nullptr;
  if (flags & RF_NORMALCOLOR) {
    colors = (float*)tempmalloc(sizeof(float) * 3 * vertex_count);
    fill_vector_colors(normals, vertex_count, colors);
  }
  MeshArrays arrays = {positions, normals, texcoords, colors, 3, nullptr};
  draw_arrays(&arrays, indices, vertex_count, triangle_count, flags);
  tmpfree(mark);
}

void draw_mesh_normals(const Mesh* mesh, float vertex_length, float face_length, RenderFlags flags) {
  push_gl_state();
  apply_render_flags(flags);
  // These settings follow apply_render_flags so that they override what the flags chose for
  // blending and texturing. They also come before draw_begin, since GL accepts no such state
  // changes inside a begin/end pair; a colour change is allowed there.
  switch_on(SWITCH_LINE_SMOOTH);
  switch_on(SWITCH_BLEND);
  set_blend(BLEND_SRC_ALPHA, BLEND_ONE);
  set_line_width(1.0f);
  switch_off(SWITCH_TEXTURE_2D);
  draw_begin(PRIM_LINES);
  if (vertex_length > 0) {
    set_colour_rgb(1, 0, 0);
    for (int i = 0; i < mesh->vertex_count; i++)
      line_along(mesh->positions + 3 * i, mesh->normals + 3 * i, vertex_length);
  }
  if (face_length > 0) {
    set_colour_rgb(0, 0, 1);
    for (int t = 0; t < mesh->triangle_count; t++) {
      const MeshTriangle* tri = &mesh->triangles[t];
      float center[3];
      // Worked out from the current positions, not read from the record's center, so the line
      // starts on the triangle even if the caller has moved vertices since the build. The
      // direction is still the stored normal.
      triangle_center(mesh->positions, tri->v, center);
      line_along(center, tri->normal, face_length);
    }
  }
  draw_end();
  count_drawn(mesh->triangle_count, mesh->vertex_count);
  pop_gl_state();
}
