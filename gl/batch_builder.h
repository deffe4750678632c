// Turning the primitive kinds of the immediate-mode API into the three kinds every context draws:
// indexed triangles, lines and points. Quads, quad strips and polygons are split as the
// compatibility driver splits them, so the pixels along their diagonals stay the same.
// Leans on gl/draw.h for the primitive kinds; no GL.
#pragma once

#include "gl/draw.h"

#include <cstdint>
#include <vector>

enum BatchKind { BATCH_TRIANGLES, BATCH_LINES, BATCH_POINTS };

BatchKind batch_kind(Primitive kind);
// Appends the indices of count vertices of the given kind, numbered from first; an incomplete last
// primitive is dropped, as the driver drops it.
void append_primitive_indices(Primitive kind, uint32_t first, int count, std::vector<uint32_t>* indices);
