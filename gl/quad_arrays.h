// Drawing ready-made quad arrays (positions, one or two texture-coordinate sets, RGBA colours)
// inside the "glDrawElements" timing scope; the sprite batches draw through these.
// Leans on gl/mesh_arrays.h, gl/index_sequence.h and core/timing_scope.h. Touches no counters.
#pragma once

// Positions 3 floats, texture coordinates 2 floats (set 0), colours 4 floats per vertex; vertex_count
// vertices, four to a quad, drawn in order. Client state is restored; unit 0 is left active.
void draw_quad_arrays(const float* positions, const float* texcoords, const float* colours, int vertex_count);
// The same with a second texture-coordinate set on client set 1.
void draw_quad_arrays_dual(const float* positions, const float* texcoords0, const float* texcoords1,
                           const float* colours, int vertex_count);
// Positions alone (3 floats per vertex), with every other array off; client state is restored.
void draw_position_quads(const float* positions, int vertex_count);
