// The growing ascending index list shared by the quad batches, and the draw that uses it.
// Leans on the C heap (the growth is the renderers' only heap allocation while drawing) and
// gl/rasterizer.h.
#include "gl/index_sequence.h"

#include "gl/rasterizer.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

unsigned int* sequence = nullptr;
int capacity = 0;

}  // namespace

const unsigned int* sequence_indices(int count) {
  if (count <= capacity) return sequence;
  unsigned int* grown = (unsigned int*)malloc(sizeof(unsigned int) * count);
  for (int i = 0; i < count; i++) grown[i] = (unsigned int)i;
  free(sequence);
  sequence = grown;
  capacity = count;
  return sequence;
}

int sequence_capacity() { return capacity; }

void draw_quad_sequence(int vertex_count) {
  if (fill_is_dear())
    glDrawElements(GL_QUADS, vertex_count, GL_UNSIGNED_INT, sequence_indices(vertex_count));
  else
    glDrawArrays(GL_QUADS, 0, vertex_count);
}
