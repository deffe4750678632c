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
  bool rewound;         // written from the start again since its storage was last renewed
};

// Writes bytes at the next offset that is a multiple of align (the buffer bound on its target,
// through the layer for the array target, in the vertex array bound for the element target) and
// returns that offset.
size_t stream_write(StreamBuffer* buffer, const void* data, size_t bytes, size_t align);
// The driver has drawn everything read from the buffer: the next write goes to its start, into the
// same storage. A buffer that fills between two rewinds (one frame's data) gets twice the room.
void stream_rewind(StreamBuffer* buffer);
