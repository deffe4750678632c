// Writing into a stream buffer unsynchronised, behind what earlier draws read; new storage when
// the write does not fit, twice as large when the write or one frame's data is larger than it.
// Leans on gl/pipeline.h for the array-buffer binding.
#include "gl/stream_buffer.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <cstring>

namespace {

constexpr size_t FIRST_CAPACITY = 1 << 20;

void bind(const StreamBuffer* b) {
  if (b->target == GL_ARRAY_BUFFER) bind_array_buffer(b->name);
  else glBindBuffer(b->target, b->name);
}

}  // namespace

size_t stream_write(StreamBuffer* b, const void* data, size_t bytes, size_t align) {
  bind(b);
  size_t at = (b->offset + align - 1) / align * align;
  if (at + bytes > b->capacity) {
    if (bytes > b->capacity || b->rewound) b->capacity = bytes > 2 * b->capacity ? bytes : 2 * b->capacity;
    if (b->capacity < FIRST_CAPACITY) b->capacity = FIRST_CAPACITY;
    glBufferData(b->target, static_cast<GLsizeiptr>(b->capacity), nullptr, GL_STREAM_DRAW);
    at = 0;
    b->rewound = false;
  }
#ifdef __EMSCRIPTEN__
  // WebGL maps no buffers: its writes are copies into the browser's own buffer anyway.
  glBufferSubData(b->target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
#else
  void* to = glMapBufferRange(b->target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                              GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  // A context that is gone (its window closed while a render stops) maps nothing.
  if (to) {
    memcpy(to, data, bytes);
    glUnmapBuffer(b->target);
  }
#endif
  b->offset = at + bytes;
  return at;
}

void stream_rewind(StreamBuffer* b) {
  b->offset = 0;
  b->rewound = true;
}
