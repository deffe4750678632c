// One slot per cell for the eye's cones: colours and triangles made once, positions every frame.
// Leans on gl/gl_procs.h for buffer objects (client memory where the driver lacks them),
// demo/content.h's cone and demo/scene_eye.h's cells.
#include "demo/cone_batch.h"

#include "demo/cell_reach.h"
#include "demo/content.h"
#include "demo/scene_eye.h"
#include "gl/gl_procs.h"

#include <GL/gl.h>

#include <cstdint>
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
  GLuint buffers[BUFFER_COUNT];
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

void make_buffer(int which, GLenum target, GLsizeiptrARB bytes, const void* data, GLenum usage) {
  gl_bind_buffer_arb(target, batch.buffers[which]);
  gl_buffer_data_arb(target, bytes, data, usage);
  gl_bind_buffer_arb(target, 0);
}

void make_batch() {
  fill_slots();
  // Every slot collapsed to a point; written now rather than on a first frame's page faults.
  memset(batch.vertices, 0, sizeof batch.vertices);
  batch.made = true;
  if (!fetch_buffer_procs()) return;
  gl_gen_buffers_arb(BUFFER_COUNT, batch.buffers);
  make_buffer(VERTEX_BUFFER, GL_ARRAY_BUFFER_ARB, sizeof batch.vertices, batch.vertices, GL_STREAM_DRAW_ARB);
  make_buffer(COLOUR_BUFFER, GL_ARRAY_BUFFER_ARB, sizeof batch.colours, batch.colours, GL_STATIC_DRAW_ARB);
  make_buffer(INDEX_BUFFER, GL_ELEMENT_ARRAY_BUFFER_ARB, sizeof batch.indices, batch.indices,
              GL_STATIC_DRAW_ARB);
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

// Where `base` is a buffer object's data, the pointer GL takes is the offset into it.
const void* at(const void* base, size_t offset, bool in_buffer) {
  return in_buffer ? (const void*)(uintptr_t)offset : (const char*)base + offset;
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
  bool in_buffers = batch.buffers[VERTEX_BUFFER] != 0;
  size_t index_offset = (size_t)first * SLOT_INDICES * sizeof(unsigned int);
  int slots = last - first + 1;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (in_buffers) {
    // The whole array as new storage every frame: the driver need not wait for the last frame's
    // draw to finish with the old, and at the same size it can reuse its memory (a size that follows
    // the last shown slot costs a GPU-less driver fresh pages every frame). Slots outside the drawn
    // span are never read.
    gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, batch.buffers[VERTEX_BUFFER]);
    gl_buffer_data_arb(GL_ARRAY_BUFFER_ARB, (GLsizeiptrARB)sizeof batch.vertices,
                       batch.vertices, GL_STREAM_DRAW_ARB);
  }
  glVertexPointer(3, GL_FLOAT, 0, at(batch.vertices, 0, in_buffers));
  if (in_buffers) gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, batch.buffers[COLOUR_BUFFER]);
  glColorPointer(4, GL_FLOAT, 0, at(batch.colours, 0, in_buffers));
  if (in_buffers) gl_bind_buffer_arb(GL_ELEMENT_ARRAY_BUFFER_ARB, batch.buffers[INDEX_BUFFER]);
  glDrawRangeElements(GL_TRIANGLES, (GLuint)(first * CONE_VERTICES), (GLuint)((last + 1) * CONE_VERTICES - 1),
                      slots * SLOT_INDICES, GL_UNSIGNED_INT, at(batch.indices, index_offset, in_buffers));
  if (in_buffers) {
    gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, 0);
    gl_bind_buffer_arb(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  }
  glPopClientAttrib();
}
