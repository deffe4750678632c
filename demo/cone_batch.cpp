// One slot per cell for the eye's cones: colours and triangles made once, positions every frame.
// Leans on the render layer's buffers (client memory where the driver lacks them),
// demo/content.h's cone and demo/scene_eye.h's cells.
#include "demo/cone_batch.h"

#include "demo/cell_reach.h"
#include "demo/content.h"
#include "demo/scene_eye.h"
#include "gl/vertex_buffers.h"

#include <cstring>

namespace {

constexpr int CONE_TRIANGLES = CONE_VERTICES - 2;
constexpr int SLOT_FLOATS = CONE_VERTICES * 3;
constexpr int SLOT_COLOUR_FLOATS = CONE_VERTICES * 4;
constexpr int SLOT_INDICES = CONE_TRIANGLES * 3;

enum { VERTEX_BUFFER, COLOUR_BUFFER, INDEX_BUFFER, BUFFER_COUNT };

struct ConeBatch {
  float vertices[CELL_COUNT * SLOT_FLOATS];
  float colours[CELL_COUNT * SLOT_COLOUR_FLOATS];
  unsigned int indices[CELL_COUNT * SLOT_INDICES];
  bool made;
  // Names of the buffer objects that hold the three arrays; 0 while they live in client memory.
  unsigned int buffers[BUFFER_COUNT];
};

ConeBatch batch;

// Each slot's fan, and its cell's colour on every vertex (the colours are filled on the first
// frame and never change).
void fill_slots() {
  for (int slot = 0; slot < CELL_COUNT; slot++) {
    unsigned int base = (unsigned int)(slot * CONE_VERTICES);
    unsigned int* index = batch.indices + slot * SLOT_INDICES;
    for (int t = 0; t < CONE_TRIANGLES; t++) {
      index[t * 3 + 0] = base;
      index[t * 3 + 1] = base + (unsigned int)t + 1;
      index[t * 3 + 2] = base + (unsigned int)t + 2;
    }
    const float* rgb = cell_colours() + slot * 3;
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (slot != 0)
      for (int c = 0; c < 3; c++) colour[c] = 0.1f + 0.9f * rgb[c];
    float* out = batch.colours + slot * SLOT_COLOUR_FLOATS;
    for (int k = 0; k < CONE_VERTICES; k++)
      for (int c = 0; c < 4; c++) out[k * 4 + c] = colour[c];
  }
}

void make_batch() {
  fill_slots();
  // Every slot collapsed to a point; written now rather than on a first frame's page faults.
  memset(batch.vertices, 0, sizeof batch.vertices);
  batch.made = true;
  if (!vertex_buffers_available()) return;
  batch.buffers[VERTEX_BUFFER] = create_vertex_buffer(batch.vertices, sizeof batch.vertices, BUFFER_STREAM);
  batch.buffers[COLOUR_BUFFER] = create_vertex_buffer(batch.colours, sizeof batch.colours, BUFFER_STATIC);
  batch.buffers[INDEX_BUFFER] = create_index_buffer(batch.indices, sizeof batch.indices, BUFFER_STATIC);
}

// Cell i's cone in its slot, each rim vertex pulled in towards the apex as far as its cell allows:
// every triangle stays on the plane of its full triangle, so it writes the same depths where it
// reaches.
void place_cone(int i, const float* rims) {
  float* vertex = batch.vertices + i * SLOT_FLOATS;
  const float* centre = cell_positions() + i * 3;
  for (int k = 0; k < CONE_VERTICES; k++) {
    float share = k == 0 ? 1.0f : rims[i * CONE_RIM + k - 1];
    vertex[k * 3 + 0] = centre[0] + share * cone_vertex_array[k * 3 + 0];
    vertex[k * 3 + 1] = centre[1] + share * cone_vertex_array[k * 3 + 1];
    vertex[k * 3 + 2] = share * cone_vertex_array[k * 3 + 2];
  }
}

}  // namespace

void prepare_cone_batch() {
  if (!batch.made) make_batch();
}

void draw_cone_batch(const float* rims, const unsigned char* shown) {
  int first = 0;
  while (first < CELL_COUNT && !shown[first]) first++;
  if (first == CELL_COUNT) return;
  int last = CELL_COUNT - 1;
  while (!shown[last]) last--;
  prepare_cone_batch();
  // A slot whose cone is left out collapses to one point: its triangles have no area and cover
  // nothing, and the span between the first and the last shown cone draws in one call.
  for (int i = first; i <= last; i++) {
    if (shown[i])
      place_cone(i, rims);
    else
      memset(batch.vertices + i * SLOT_FLOATS, 0, SLOT_FLOATS * sizeof(float));
  }
  // The whole array as new storage every frame (a size that follows the last shown slot would cost
  // a GPU-less driver fresh pages every frame). Slots outside the drawn span are never read.
  if (batch.buffers[VERTEX_BUFFER])
    refill_vertex_buffer(batch.buffers[VERTEX_BUFFER], batch.vertices, sizeof batch.vertices, BUFFER_STREAM);
  TriangleBatch draw = {};
  draw.positions = batch.vertices;
  draw.position_buffer = batch.buffers[VERTEX_BUFFER];
  draw.colours = batch.colours;
  draw.colour_buffer = batch.buffers[COLOUR_BUFFER];
  draw.indices = batch.indices;
  draw.index_buffer = batch.buffers[INDEX_BUFFER];
  draw.first_index = (size_t)first * SLOT_INDICES;
  draw.index_count = (last - first + 1) * SLOT_INDICES;
  draw.first_vertex = first * CONE_VERTICES;
  draw.last_vertex = (last + 1) * CONE_VERTICES - 1;
  draw_triangle_batch(&draw);
}
