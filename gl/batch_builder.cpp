// Index lists for each primitive kind: strips keep their winding, quads and polygons become fans
// from their first vertex, a quad strip's quads (a, b, d, c) become (a, b, d) and (a, d, c).
// Leans on gl/batch_builder.h only.
#include "gl/batch_builder.h"

namespace {

void triangle(std::vector<uint32_t>* out, uint32_t a, uint32_t b, uint32_t c) {
  out->push_back(a);
  out->push_back(b);
  out->push_back(c);
}

void line(std::vector<uint32_t>* out, uint32_t a, uint32_t b) {
  out->push_back(a);
  out->push_back(b);
}

}  // namespace

BatchKind batch_kind(Primitive kind) {
  switch (kind) {
    case PRIM_POINTS: return BATCH_POINTS;
    case PRIM_LINES:
    case PRIM_LINE_STRIP:
    case PRIM_LINE_LOOP: return BATCH_LINES;
    default: return BATCH_TRIANGLES;
  }
}

void append_primitive_indices(Primitive kind, uint32_t first, int count, std::vector<uint32_t>* out) {
  uint32_t f = first;
  switch (kind) {
    case PRIM_POINTS:
      for (int i = 0; i < count; i++) out->push_back(f + i);
      break;
    case PRIM_LINES:
      for (int i = 0; i + 1 < count; i += 2) line(out, f + i, f + i + 1);
      break;
    case PRIM_LINE_STRIP:
    case PRIM_LINE_LOOP:
      for (int i = 0; i + 1 < count; i++) line(out, f + i, f + i + 1);
      if (kind == PRIM_LINE_LOOP && count > 2) line(out, f + count - 1, f);
      break;
    case PRIM_TRIANGLES:
      for (int i = 0; i + 2 < count; i += 3) triangle(out, f + i, f + i + 1, f + i + 2);
      break;
    case PRIM_TRIANGLE_STRIP:
      for (int i = 0; i + 2 < count; i++) {
        if (i % 2 == 0) triangle(out, f + i, f + i + 1, f + i + 2);
        else triangle(out, f + i + 1, f + i, f + i + 2);
      }
      break;
    case PRIM_TRIANGLE_FAN:
    case PRIM_POLYGON:
      for (int i = 1; i + 1 < count; i++) triangle(out, f, f + i, f + i + 1);
      break;
    case PRIM_QUADS:
      for (int i = 0; i + 3 < count; i += 4) {
        triangle(out, f + i, f + i + 1, f + i + 2);
        triangle(out, f + i, f + i + 2, f + i + 3);
      }
      break;
    case PRIM_QUAD_STRIP:
      for (int i = 0; i + 3 < count; i += 2) {
        triangle(out, f + i, f + i + 1, f + i + 3);
        triangle(out, f + i, f + i + 3, f + i + 2);
      }
      break;
  }
}
