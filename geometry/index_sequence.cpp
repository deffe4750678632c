// The growing ascending index list shared by the quad batches.
// Leans on the C heap; the growth is the renderers' only heap allocation while drawing.
#include "geometry/index_sequence.h"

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
