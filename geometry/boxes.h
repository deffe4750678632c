// Box batches rebuilt every frame: axis-aligned boxes and prisms stretched along direction
// vectors, built into scratch memory and drawn as quads from one vertex array per call.
// Leans on the scratch pool, gl/quad_arrays.h and gl/render_flags.h.
#pragma once

#include "gl/render_flags.h"

constexpr int BOX_VERTICES = 24;  // four per face, every face counter-clockwise seen from outside

// Centres and half-sizes, 3 floats per box. No normals, colours or texture coordinates are sent
// and no raster state is set: the caller's state and colour apply. Changes no GL state. A count
// of 0 or less touches nothing.
void draw_boxes(const float* centres, const float* half_sizes, int count);

// Each box starts with its base square, 2 size.x by 2 size.z, centred on its base point and runs
// 2 size.y times its direction (not normalised: the length scales with |d|). The cross-section
// sides are u = normalize(d x (1, 0, 0)) and v = normalize(u x d); for a direction parallel to
// the x axis, where that cross product vanishes, u = normalize(d x (0, 0, 1)) instead (for
// d = (1, 0, 0): u = (0, -1, 0), v = (0, 0, 1)). The raster state of flags stays in force and
// the client arrays are left switched off.
void draw_oriented_boxes(const float* bases, const float* directions, int count, const float* sizes,
                         RenderFlags flags);

// The CPU halves of the two drawers: BOX_VERTICES x 3 floats per box into out.
void build_box_vertices(const float* centres, const float* half_sizes, int count, float* out);
void build_oriented_box_vertices(const float* bases, const float* directions, int count, const float* sizes,
                                 float* out);
