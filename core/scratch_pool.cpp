// The stack-like scratch pool: one static 32 MiB region, a top pointer, marks to release to.
// Leans on core/errors.h for its two fatal messages.
#include "core/scratch_pool.h"

#include "core/errors.h"

#include <cstdint>

namespace {

constexpr uintptr_t POOL_ALIGNMENT = 16;

alignas(POOL_ALIGNMENT) unsigned char pool[SCRATCH_POOL_SIZE];
unsigned char* pool_top = pool;

}  // namespace

void* tempmalloc(size_t size) {
  uintptr_t top = reinterpret_cast<uintptr_t>(pool_top);
  unsigned char* block = pool_top + ((POOL_ALIGNMENT - top % POOL_ALIGNMENT) % POOL_ALIGNMENT);
  if (static_cast<size_t>(pool + SCRATCH_POOL_SIZE - block) < size) fatal_error("out of tempmalloc");
  pool_top = block + size;
  return block;
}

// A release above the top is a caller's fault.
void tmpfree(void* mark) {
  if (reinterpret_cast<uintptr_t>(mark) > reinterpret_cast<uintptr_t>(pool_top)) fatal_error("tmpfree error");
  pool_top = static_cast<unsigned char*>(mark);
}

size_t scratch_in_use() { return static_cast<size_t>(pool_top - pool); }
