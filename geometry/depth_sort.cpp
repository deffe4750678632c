// Least-significant-digit radix sort of (key, index) pairs on the float keys' bits: one counting
// pass for all four bytes, then four stable scatters through a ping-pong buffer.
// Leans on core/errors.h.
#include "geometry/depth_sort.h"

#include "core/errors.h"

#include <cstdint>
#include <cstring>

DepthKey depth_keys[DEPTH_KEY_CAPACITY];

namespace {

DepthKey ping_pong[DEPTH_KEY_CAPACITY];
uint32_t histograms[4][256];

// Unsigned order of the result equals numeric order of the floats (negative keys reversed).
inline uint32_t ordered_bits(float key) {
  uint32_t bits;
  memcpy(&bits, &key, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : bits ^ 0x80000000u;
}

void count_bytes(int count) {
  memset(histograms, 0, sizeof histograms);
  for (int i = 0; i < count; i++) {
    uint32_t t = ordered_bits(depth_keys[i].key);
    histograms[0][t & 0xFF]++;
    histograms[1][(t >> 8) & 0xFF]++;
    histograms[2][(t >> 16) & 0xFF]++;
    histograms[3][t >> 24]++;
  }
  for (int pass = 0; pass < 4; pass++) {
    uint32_t offset = 0;
    for (int b = 0; b < 256; b++) {
      uint32_t entries = histograms[pass][b];
      histograms[pass][b] = offset;
      offset += entries;
    }
  }
}

void scatter(const DepthKey* from, DepthKey* to, int count, int pass) {
  uint32_t* offsets = histograms[pass];
  int shift = 8 * pass;
  for (int i = 0; i < count; i++) {
    uint32_t digit = (ordered_bits(from[i].key) >> shift) & 0xFF;
    to[offsets[digit]++] = from[i];
  }
}

}  // namespace

void check_depth_keys_fit(int count) {
  if (count > DEPTH_KEY_CAPACITY) fatal_error("dumbass");
}

void sort_depth_keys(int count) {
  check_depth_keys_fit(count);
  if (count <= 1) return;
  count_bytes(count);
  scatter(depth_keys, ping_pong, count, 0);
  scatter(ping_pong, depth_keys, count, 1);
  scatter(depth_keys, ping_pong, count, 2);
  scatter(ping_pong, depth_keys, count, 3);
}
