// Every primitive kind of the immediate-mode API becomes the triangles, lines or points the
// compatibility driver drew, split along the same diagonals (checked against the driver's pixels in
// the GL tests); incomplete primitives are dropped.
#include "gl/batch_builder.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> indices(Primitive kind, int count, uint32_t first = 0) {
  std::vector<uint32_t> out;
  append_primitive_indices(kind, first, count, &out);
  return out;
}

TEST(BatchBuilder, EachKindBecomesTrianglesLinesOrPoints) {
  const struct {
    Primitive kind;
    int count;
    std::vector<uint32_t> expected;
  } cases[] = {
      {PRIM_POINTS, 3, {0, 1, 2}},
      {PRIM_LINES, 5, {0, 1, 2, 3}},
      {PRIM_LINE_STRIP, 4, {0, 1, 1, 2, 2, 3}},
      {PRIM_LINE_LOOP, 3, {0, 1, 1, 2, 2, 0}},
      {PRIM_LINE_LOOP, 2, {0, 1}},
      {PRIM_TRIANGLES, 7, {0, 1, 2, 3, 4, 5}},
      {PRIM_TRIANGLE_STRIP, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
      {PRIM_TRIANGLE_FAN, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {PRIM_POLYGON, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {PRIM_QUADS, 9, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
      {PRIM_QUAD_STRIP, 7, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
      {PRIM_QUADS, 3, {}},
      {PRIM_TRIANGLE_STRIP, 2, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(indices(c.kind, c.count), c.expected) << c.kind << " x " << c.count;
}

TEST(BatchBuilder, IndicesStartAtTheFirstVertexAndAppend) {
  std::vector<uint32_t> out = {9};
  append_primitive_indices(PRIM_QUADS, 100, 4, &out);
  EXPECT_EQ(out, (std::vector<uint32_t>{9, 100, 101, 102, 100, 102, 103}));
}

TEST(BatchBuilder, KindsByClass) {
  EXPECT_EQ(batch_kind(PRIM_POINTS), BATCH_POINTS);
  for (Primitive p : {PRIM_LINES, PRIM_LINE_STRIP, PRIM_LINE_LOOP}) EXPECT_EQ(batch_kind(p), BATCH_LINES);
  for (Primitive p : {PRIM_TRIANGLES, PRIM_TRIANGLE_STRIP, PRIM_TRIANGLE_FAN, PRIM_QUADS, PRIM_QUAD_STRIP, PRIM_POLYGON})
    EXPECT_EQ(batch_kind(p), BATCH_TRIANGLES);
}

}  // namespace
