// Array draws from caller memory, described by one record: the vertex-array set-up shared by the
// static meshes, the per-call triangle drawers and the quad batches, the indexed triangle draw, and
// the static meshes made once from such arrays (their drawing, whole or as their edges).
// Leans on gl/render_flags.h.
#pragma once

#include "gl/render_flags.h"

struct MeshArrays {
  const float* positions;   // 3 floats per vertex
  const float* normals;     // or null
  const float* texcoords;   // 3 floats per vertex, sent to client sets 3, 2, 1, 0; or null
  const float* colors;      // or null
  int color_components;     // 3 (RGB) or 4 (RGBA)
  const float* tangents;    // 4 floats per vertex on the tangent set; or null
};

// Saves all server attributes (mask 0x000FFFFF) and all client attributes around a vertex-array
// draw; pop_array_state restores both.
void push_array_state();
void pop_array_state();

// Vertex, normal and colour arrays off; texture-coordinate arrays off on the tangent set and on
// client sets 3, 2, 1, 0. Client set 0 is left active.
void disable_client_arrays();
// Turns on the arrays that are given. Where the tangent set is one of 0..3 and tangents are
// given, that set keeps the tangents and gets no texture coordinates. Client set 0 is left active.
void enable_mesh_arrays(const MeshArrays* arrays);

// Client texture-coordinate set that carries tangents: 7 where the driver has eight sets, else its
// highest one. tangent_set_for is the rule; tangent_texcoord_set asks the current context once.
int tangent_set_for(int texcoord_sets);
int tangent_texcoord_set();

// The arrays' triangles by the index list, under the raster state of flags, with every attribute
// saved around the draw and put back afterwards.
void draw_indexed_triangles(const MeshArrays* arrays, const int* indices, int triangle_count, RenderFlags flags);

// A static mesh: the arrays' triangles copied to the driver now, so later changes to the arrays do
// not reach it. Its handle is never 0.
unsigned int create_static_mesh(const MeshArrays* arrays, const int* indices, int triangle_count);
// The static mesh's triangles filled, or only their edges as lines, in the current state.
void draw_static_mesh(unsigned int mesh);
void draw_static_mesh_edges(unsigned int mesh);
