// Array draws from caller memory, described by one record: the indexed triangle draw, and the
// static meshes made once from such arrays (their drawing, whole or as their edges).
// Leans on gl/render_flags.h.
#pragma once

#include "gl/render_flags.h"

struct MeshArrays {
  const float* positions;   // 3 floats per vertex
  const float* normals;     // or null
  const float* texcoords;   // 3 floats per vertex, on texture units 0 to 3 alike; or null
  const float* colors;      // or null
  int color_components;     // 3 (RGB) or 4 (RGBA)
  const float* tangents;    // 4 floats per vertex on the tangent set; or null
};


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
// The static mesh's triangles filled, or only their edges as lines (those of the triangles the
// culling keeps), in the current state.
void draw_static_mesh(unsigned int mesh);
void draw_static_mesh_edges(unsigned int mesh);
