// Comparison of a rendered frame with its reference picture: exact hash first, then pixel by pixel
// within a per-channel tolerance and a cap on the share of differing pixels; a difference image.
// Leans on nothing but the standard library; pictures are 8-bit RGB, top row first.
#pragma once

#include <cstdint>
#include <vector>

// llvmpipe is bit-exact from run to run, but other CPU models may round a few levels differently.
constexpr int GOLDEN_TOLERANCE = 3;
constexpr double GOLDEN_MAX_DIFFERING_SHARE = 0.005;

struct FrameComparison {
  int same_size;
  int identical;             // equal hashes of the pixel data
  int64_t differing_pixels;  // pixels with a channel more than the tolerance off
  int largest_difference;    // over all channels
  int agrees;                // identical, or within the tolerance and the cap
};

// 64-bit FNV-1a of the pixel bytes.
uint64_t pixel_hash(const std::vector<uint8_t>& rgb);
FrameComparison compare_frames(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& reference,
                               int tolerance = GOLDEN_TOLERANCE);
// The reference dimmed to grey, with every pixel beyond the tolerance in red, brighter the further off.
std::vector<uint8_t> difference_image(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& reference,
                                      int tolerance = GOLDEN_TOLERANCE);
