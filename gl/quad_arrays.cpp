// Quad arrays from caller memory as indexed triangles, inside a timing scope.
// Leans on gl/pipeline.h, the quad index list of gl/index_sequence.h and core/timing_scope.h.
#include "gl/quad_arrays.h"

#include "core/timing_scope.h"
#include "gl/index_sequence.h"
#include "gl/pipeline.h"

namespace {

// Completes a draw whose attributes the caller has already set.
void draw_quads(ArrayDraw& d, int vertex_count) {
  d.vertex_count = vertex_count;
  d.index_buffer = quad_index_buffer(vertex_count);
  // Each whole quad takes two triangles, six indices; a remainder is dropped, so 10 vertices give
  // 2 quads and 12 indices.
  d.index_count = 6 * (vertex_count / 4);
  d.kind = BATCH_TRIANGLES;
  draw_array_sources(d);
}

}  // namespace

// The arrays are copied into a stream buffer during the draw, so they need to live only for this
// call. Only texcoords1 may be null.
void draw_quad_arrays_dual(const float* positions, const float* texcoords0, const float* texcoords1,
                           const float* colours, int vertex_count) {
  ArrayDraw d = {};
  d.attribute[ATTRIBUTE_POSITION] = {positions, 0, 0, 3};
  d.attribute[ATTRIBUTE_COLOUR] = {colours, 0, 0, 4};
  d.attribute[ATTRIBUTE_TEXCOORD0] = {texcoords0, 0, 0, 2};
  // Left out, the attribute keeps components 0 and unit 1 reads the current texture coordinate.
  if (texcoords1) d.attribute[ATTRIBUTE_TEXCOORD0 + 1] = {texcoords1, 0, 0, 2};
  TimingScope scope;
  open_timing_scope(&scope, "glDrawElements");
  draw_quads(d, vertex_count);
  close_timing_scope();
}

void draw_quad_arrays(const float* positions, const float* texcoords, const float* colours, int vertex_count) {
  draw_quad_arrays_dual(positions, texcoords, nullptr, colours, vertex_count);
}

// Colour, normal and texture coordinates come from the current values in the drawing state.
void draw_position_quads(const float* positions, int vertex_count) {
  ArrayDraw d = {};
  d.attribute[ATTRIBUTE_POSITION] = {positions, 0, 0, 3};
  draw_quads(d, vertex_count);
}
