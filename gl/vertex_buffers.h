// Vertex and index buffers kept by the driver, and the draw of an indexed triangle batch whose
// arrays lie in such buffers or in caller memory, described by one record.
// Leans on nothing; gl/vertex_buffers.cpp holds the driver calls.
#pragma once

#include <cstddef>

// How often a buffer's contents are replaced: once (static) or every frame (stream).
enum BufferUse { BUFFER_STATIC, BUFFER_STREAM };

// Whether the driver keeps buffers; without them every batch reads caller memory.
bool vertex_buffers_available();
// A buffer holding bytes of data (vertex attributes, or indices); never 0.
unsigned int create_vertex_buffer(const void* data, size_t bytes, BufferUse use);
unsigned int create_index_buffer(const void* data, size_t bytes, BufferUse use);
// The whole buffer as new storage with these contents: the driver need not wait for a draw still
// reading the old, and at the same size it can reuse its memory.
void refill_vertex_buffer(unsigned int buffer, const void* data, size_t bytes, BufferUse use);
void refill_index_buffer(unsigned int buffer, const void* data, size_t bytes);

// Triangles by an index list of unsigned ints. Each array is read from its buffer when the buffer
// is not 0 (the pointer is then unused), else from the pointer. Every index lies in
// first_vertex..last_vertex.
struct TriangleBatch {
  const float* positions;  // 3 floats per vertex
  unsigned int position_buffer;
  const float* colours;    // RGBA, 4 floats per vertex
  unsigned int colour_buffer;
  const unsigned int* indices;
  unsigned int index_buffer;
  size_t first_index;      // where in the index list (or its buffer) the batch starts
  int index_count;
  int first_vertex, last_vertex;
};

// The batch in the current state; client array state is as before afterwards.
void draw_triangle_batch(const TriangleBatch* batch);
