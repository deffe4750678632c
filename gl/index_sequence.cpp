// The growing quad index list shared by the quad batches.
// Leans on the C heap (the growth is the renderers' only heap allocation while drawing) and
// gl/rasterizer.h.
#include "gl/index_sequence.h"

#include "gl/rasterizer.h"

#include <cstdlib>

namespace {

struct QuadIndices {
  unsigned int* indices;
  int capacity;  // vertices covered
  bool second_diagonal;
};

QuadIndices quads;

void fill(unsigned int* out, int quad_count, bool second_diagonal) {
  for (int q = 0; q < quad_count; q++, out += 6) {
    unsigned int v = 4u * q;
    const unsigned int first[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    const unsigned int second[6] = {v, v + 1, v + 3, v + 1, v + 2, v + 3};
    const unsigned int* pick = second_diagonal ? second : first;
    for (int i = 0; i < 6; i++) out[i] = pick[i];
  }
}

}  // namespace

int sequence_capacity() { return quads.capacity; }

const unsigned int* quad_triangle_indices(int count) {
  bool second = fill_is_dear();
  if (count <= quads.capacity && second == quads.second_diagonal) return quads.indices;
  int capacity = count > quads.capacity ? count : quads.capacity;
  unsigned int* grown = static_cast<unsigned int*>(malloc(sizeof(unsigned int) * 6 * (capacity / 4 + 1)));
  fill(grown, capacity / 4 + 1, second);
  free(quads.indices);
  quads = {grown, capacity, second};
  return quads.indices;
}
