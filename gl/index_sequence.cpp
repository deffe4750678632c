// The growing quad index list shared by the quad batches.
// Leans on the C heap (the growth is the renderers' only heap allocation while drawing),
// gl/rasterizer.h, gl/vertex_buffers.h and the platform's context count.
#include "gl/index_sequence.h"

#include "gl/rasterizer.h"
#include "gl/vertex_buffers.h"
#include "platform/video.h"

#include <cstdlib>

namespace {

struct QuadIndices {
  unsigned int* indices;
  int capacity;  // vertices covered
  bool second_diagonal;
  // The list in an index buffer of the driver's, as it stood when uploaded, in which context.
  unsigned int buffer;
  int buffer_capacity;
  bool buffer_second_diagonal;
  unsigned buffer_serial;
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
  quads.indices = grown;
  quads.capacity = capacity;
  quads.second_diagonal = second;
  return quads.indices;
}

// The batches draw from the buffer, so the list crosses to the driver once, not with every batch.
unsigned int quad_index_buffer(int count) {
  const unsigned int* list = quad_triangle_indices(count);
  bool current = quads.buffer && quads.buffer_serial == gl_context_serial() &&
                 quads.buffer_capacity == quads.capacity && quads.buffer_second_diagonal == quads.second_diagonal;
  if (current) return quads.buffer;
  size_t bytes = sizeof(unsigned int) * 6 * (quads.capacity / 4 + 1);
  if (quads.buffer && quads.buffer_serial == gl_context_serial()) refill_index_buffer(quads.buffer, list, bytes);
  else quads.buffer = create_index_buffer(list, bytes, BUFFER_STATIC);
  quads.buffer_capacity = quads.capacity;
  quads.buffer_second_diagonal = quads.second_diagonal;
  quads.buffer_serial = gl_context_serial();
  return quads.buffer;
}
