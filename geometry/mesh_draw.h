// Drawing meshes and loose triangle arrays, each adding what it drew to the draw counters; the
// box batches that scenes draw beside meshes come with this header.
// Leans on geometry/mesh.h, gl/mesh_arrays.h, gl/gl_state.h and the scratch pool.
#pragma once

#include "geometry/boxes.h"
#include "gl/mesh_arrays.h"
#include "geometry/mesh.h"
#include "gl/render_flags.h"

// The mesh's list under the raster state of flags; state and matrices are as before afterwards.
// Texture binds and the modelview transform are the caller's.
void draw_mesh(const Mesh* mesh, RenderFlags flags);
// As draw_mesh, but only the edges of the mesh's triangles, as lines: the wireframe view.
void draw_mesh_edges(const Mesh* mesh, RenderFlags flags);
// The list alone, without any state change.
void call_mesh_list(const Mesh* mesh);
// Vertex arrays drawn at once: normals, texcoords (3 floats, on client sets 3..0) and RGBA colours
// are optional. Nothing happens below one triangle. Restores what it changes.
void draw_triangle_arrays(const float* positions, const float* normals, const float* texcoords, const float* colors,
                          const int* indices, int vertex_count, int triangle_count, RenderFlags flags);
// Smooth normals computed for this call as the mesh builder does (RF_NORMALCOLOR adds colours from
// them); temporary arrays come from the scratch pool. Restores what it changes.
void draw_triangles_lit(const float* positions, const float* texcoords, const int* indices, int vertex_count,
                        int triangle_count, RenderFlags flags);
// Debug view: vertex normals as red lines, face normals as blue lines (a length of 0 or less
// leaves either out), blended additively by alpha.
void draw_mesh_normals(const Mesh* mesh, float vertex_length, float face_length, RenderFlags flags);
