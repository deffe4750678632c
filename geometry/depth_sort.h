// The particle renderers' depth-key buffer and its stable four-pass radix sort.
// Leans on core/errors.h ("dumbass" when a call holds more particles than the buffer).
#pragma once

struct DepthKey {
  float key;
  int index;
};

constexpr int DEPTH_KEY_CAPACITY = 0x40000;  // 262,144 entries: the most particles one call can use
extern DepthKey depth_keys[DEPTH_KEY_CAPACITY];

// The fatal error "dumbass" when count entries do not fit the key buffer.
void check_depth_keys_fit(int count);
// Sorts the first count entries ascending by key, stable; -0.0 sorts before +0.0. A count above
// the capacity is the fatal error "dumbass".
void sort_depth_keys(int count);
