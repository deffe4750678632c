// The fractal cloud: 256 neighbouring attractors of a four-map IFS as 32768 faint sprites that
// rise, unfold and twist. Leans on demo/content.h (scratch blocks), core/math.h and the particles.
#pragma once

#include <cstdint>

constexpr uint32_t IFS_SEED = 0x017BDFFC;
constexpr int IFS_ATTRACTORS = 256;
constexpr int IFS_STEPS = 128;
constexpr int IFS_WARMUP = 100;
constexpr int FRACTAL_POINTS = IFS_ATTRACTORS * IFS_STEPS;

// Fills scratch_big (the points) and scratch_small (the sizes) for the animation parameter x.
void ifs_update(float x);
// Sprites drawn at local time t: all until 3.5, none from 4.5.
int fractal_sprite_count(float t);
