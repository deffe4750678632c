// The 32 MiB stack-like scratch pool for per-call temporary arrays: take a mark with
// tempmalloc(0), allocate, release to the mark before returning. No heap, no fragmentation.
// Leans on core/errors.h for "out of tempmalloc" and "tmpfree error".
#pragma once

#include <cstddef>

constexpr size_t SCRATCH_POOL_SIZE = 33554432;

// 16-byte aligned; tempmalloc(0) returns the aligned top without consuming space (a mark).
void* tempmalloc(size_t size);
void tmpfree(void* mark);
// Bytes in use: 0 whenever every user has released its mark.
size_t scratch_in_use();
