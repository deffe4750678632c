// Buffers the layer streams vertices and indices through: each write goes after the last one, where
// no draw asked for before reads, and only a full buffer is given new storage. Draws then cost no
// allocation in the driver and never wait for the draws before them.
// Leans on nothing; gl/stream_buffer.cpp holds the driver calls.
#pragma once

#include <cstddef>

struct StreamBuffer {
  unsigned int name;
  unsigned int target;  // the array or the element-array target
  size_t capacity;
  size_t offset;        // where the next write may go
};

// Writes bytes at the next offset that is a multiple of align (the buffer bound on its target,
// through the layer for the array target, in the vertex array bound for the element target) and
// returns that offset.
size_t stream_write(StreamBuffer* buffer, const void* data, size_t bytes, size_t align);
