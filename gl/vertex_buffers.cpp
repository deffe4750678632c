// Buffer objects, and the indexed triangle batch over arrays that lie in them or in caller memory.
// Leans on gl/pipeline.h for the draw.
#include "gl/vertex_buffers.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

namespace {

constexpr GLenum USAGES[] = {GL_STATIC_DRAW, GL_STREAM_DRAW};

// Bound through the layer's vertex array, so that no other array's index binding changes.
unsigned int create_buffer(GLenum target, const void* data, size_t bytes, BufferUse use) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  if (target == GL_ELEMENT_ARRAY_BUFFER) {
    bind_layer_vertex_array();
    glBindBuffer(target, name);
  } else {
    bind_array_buffer(name);
  }
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, USAGES[use]);
  return name;
}

}  // namespace

bool vertex_buffers_available() { return true; }

unsigned int create_vertex_buffer(const void* data, size_t bytes, BufferUse use) {
  return create_buffer(GL_ARRAY_BUFFER, data, bytes, use);
}

unsigned int create_index_buffer(const void* data, size_t bytes, BufferUse use) {
  return create_buffer(GL_ELEMENT_ARRAY_BUFFER, data, bytes, use);
}

void refill_vertex_buffer(unsigned int buffer, const void* data, size_t bytes, BufferUse use) {
  submit_pending_draws();
  bind_array_buffer(buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, USAGES[use]);
}

// Through the layer's vertex array, as at creation; waiting draws may read the old indices.
void refill_index_buffer(unsigned int buffer, const void* data, size_t bytes) {
  submit_pending_draws();
  bind_layer_vertex_array();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

void draw_triangle_batch(const TriangleBatch* batch) {
  ArrayDraw d = {};
  d.attribute[ATTRIBUTE_POSITION] = {batch->positions, batch->position_buffer, 0, 3};
  d.attribute[ATTRIBUTE_COLOUR] = {batch->colours, batch->colour_buffer, 0, 4};
  d.vertex_count = batch->last_vertex + 1;
  if (batch->index_buffer) {
    d.index_buffer = batch->index_buffer;
    d.index_offset = batch->first_index * sizeof(unsigned int);
  } else {
    d.indices = batch->indices + batch->first_index;
  }
  d.index_count = batch->index_count;
  d.kind = BATCH_TRIANGLES;
  draw_array_sources(d);
}
