// Buffer objects through the ARB entry points, and the indexed triangle batch over client arrays
// that point into them or into caller memory.
// Leans on gl/gl_procs.h for the buffer-object and range-draw entry points.
#include "gl/vertex_buffers.h"

#include "gl/gl_procs.h"

#include <cstdint>

namespace {

constexpr GLenum USAGES[] = {GL_STATIC_DRAW_ARB, GL_STREAM_DRAW_ARB};

unsigned int create_buffer(GLenum target, const void* data, size_t bytes, BufferUse use) {
  GLuint name = 0;
  gl_gen_buffers_arb(1, &name);
  gl_bind_buffer_arb(target, name);
  gl_buffer_data_arb(target, (GLsizeiptrARB)bytes, data, USAGES[use]);
  gl_bind_buffer_arb(target, 0);
  return name;
}

// Where an array lies in a bound buffer, the pointer GL takes is the offset into it.
const void* array_at(GLenum target, unsigned int buffer, const void* base, size_t offset) {
  gl_bind_buffer_arb(target, buffer);
  if (buffer) return (const void*)(uintptr_t)offset;
  return (const char*)base + offset;
}

}  // namespace

bool vertex_buffers_available() { return fetch_buffer_procs(); }

unsigned int create_vertex_buffer(const void* data, size_t bytes, BufferUse use) {
  return create_buffer(GL_ARRAY_BUFFER_ARB, data, bytes, use);
}

unsigned int create_index_buffer(const void* data, size_t bytes, BufferUse use) {
  return create_buffer(GL_ELEMENT_ARRAY_BUFFER_ARB, data, bytes, use);
}

void refill_vertex_buffer(unsigned int buffer, const void* data, size_t bytes, BufferUse use) {
  gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, buffer);
  gl_buffer_data_arb(GL_ARRAY_BUFFER_ARB, (GLsizeiptrARB)bytes, data, USAGES[use]);
  gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, 0);
}

// Without buffer objects the binds below are skipped: binding 0 is the only state such a driver has.
void draw_triangle_batch(const TriangleBatch* batch) {
  bool buffers = batch->position_buffer || batch->colour_buffer || batch->index_buffer;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (buffers) {
    glVertexPointer(3, GL_FLOAT, 0, array_at(GL_ARRAY_BUFFER_ARB, batch->position_buffer, batch->positions, 0));
    glColorPointer(4, GL_FLOAT, 0, array_at(GL_ARRAY_BUFFER_ARB, batch->colour_buffer, batch->colours, 0));
  } else {
    glVertexPointer(3, GL_FLOAT, 0, batch->positions);
    glColorPointer(4, GL_FLOAT, 0, batch->colours);
  }
  size_t index_offset = batch->first_index * sizeof(unsigned int);
  const void* indices = buffers ? array_at(GL_ELEMENT_ARRAY_BUFFER_ARB, batch->index_buffer, batch->indices,
                                           index_offset)
                                : (const void*)(batch->indices + batch->first_index);
  glDrawRangeElements(GL_TRIANGLES, (GLuint)batch->first_vertex, (GLuint)batch->last_vertex, batch->index_count,
                      GL_UNSIGNED_INT, indices);
  if (buffers) {
    gl_bind_buffer_arb(GL_ARRAY_BUFFER_ARB, 0);
    gl_bind_buffer_arb(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  }
  glPopClientAttrib();
}
