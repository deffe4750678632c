// Small operations for particle effects: phases along a segment, per-vertex feature sizes of a
// triangle mesh, and 3-float vector helpers on plain arrays.
// Leans on geometry/mesh.h (face normals) and core/vec3.h (dot3).
#pragma once

#include "core/vec3.h"

// Normalises v[0..2] in place and stores the length in v[3]; a zero vector stays zero.
void normalize_with_length(float* v);
// out[0..2] = unit vector from b to a, out[3] = the distance; (0, 0, 0, 0) when a equals b.
void direction_and_distance(const float* a, const float* b, float* out);

// For each point p (3 floats): t = ((p - start) . (end - start)) / |end - start|^2, raised to 0
// when negative; value = t |1 / t - 1| / x, lowered to (F - 1) / F (1 when F = 1) and raised to 0.
// At t = 0 the value is 0, the value the unclamped variant approaches from behind the start.
void segment_phase(int frames, const float* points, float* out, int count, const float* start, const float* end,
                   float x);
// The same without raising t to 0: points behind the start give t - 1 < 0, raised to 0 at the end.
void segment_phase_unclamped(int frames, const float* points, float* out, int count, const float* start,
                             const float* end, float x);

// New heap array of *vertex_count (after any appends) + extra_count sizes: per vertex the mean,
// over the triangle corners that name it, of a quarter of the triangle's perimeter; a vertex that
// no triangle names gets default_value, as do the extra_count trailing entries. With add_centres
// every triangle t appends vertex *vertex_count + t at its centre moved 0.3 against its face normal
// (positions and normals must have room for it; the normal is stored), sized by its own triangle,
// and *vertex_count grows by triangle_count.
float* vertex_feature_sizes(float* positions, float* normals, int* vertex_count, const int* indices,
                            int triangle_count, int extra_count, float default_value, bool add_centres);
