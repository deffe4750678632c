// The box field: 5000 grey boxes and beams inside a sphere lined with the iris picture, flown
// through along the recorded camera path. Leans on demo/content.h, demo/flight_path.h and geometry.
#pragma once

#include <cstdint>

constexpr int BOX_COUNT = 5000;
constexpr uint32_t BOX_SEED = 0x0A4EDFF2;

// Rebuilds every box for local time t from BOX_SEED.
void update_boxes(float t);
// Centre and half extents (x, y, z) of each box, as the last update left them.
const float* box_centres();
const float* box_sizes();
