// Numeric helpers shared by scenes, meshes and textures: the pseudo-random generator, shaping
// curves of demo time, a table sine and power-of-two rounding.
// Leans on the C math library only; state: the generator's seed and the sine table.
#pragma once

#include <cstdint>

// The generator and the table sine run thousands of times per frame in the scenes' loops, so they
// are inline here.

// A 32-bit linear congruential sequence; unsigned arithmetic wraps modulo 2^32, its modulus.
inline uint32_t step_seed(uint32_t seed) { return seed * 69069u + 1u; }
// The quotient is exact in double; rounding it to float lets seeds within 128 of 2^32 reach 1.0.
inline float seed_to_unit(uint32_t seed) { return static_cast<float>(seed * (1.0 / 4294967296.0)); }

// A generator of a module's own (a scene, the film grain): the same sequence as the shared one,
// so each owner draws exactly what it would have drawn from a shared generator seeded alike.
struct RandomState {
  uint32_t seed;
};
inline uint32_t next_seed(RandomState* random) { return random->seed = step_seed(random->seed); }
inline int rand15(RandomState* random) { return static_cast<int>(next_seed(random) >> 17); }
inline float frand(RandomState* random) { return seed_to_unit(next_seed(random)); }

// The shared generator, for content made once at start-up (the noise textures).
extern uint32_t rand_seed;
inline uint32_t next_seed() { return rand_seed = step_seed(rand_seed); }
inline int rand15() { return static_cast<int>(next_seed() >> 17); }
inline int rand8() { return static_cast<int>(next_seed() >> 24); }
inline float frand() { return seed_to_unit(next_seed()); }

// Sine of full turns by linear interpolation in a table of SIN_TABLE_SIZE entries, filled before
// main. Truncation toward zero makes f negative for negative turns; the formula then extrapolates
// the neighbouring segment, and the mask wraps negative indices into the table.
constexpr int SIN_TABLE_SIZE = 2048;
extern float sin_table[SIN_TABLE_SIZE];
inline float table_sin(float turns) {
  float c = turns * SIN_TABLE_SIZE;
  int i = static_cast<int>(c);
  double f = c - static_cast<float>(i);
  return static_cast<float>(f * sin_table[(i + 1) & (SIN_TABLE_SIZE - 1)] +
                            (1.0 - f) * sin_table[i & (SIN_TABLE_SIZE - 1)]);
}

float ease_cos(float x);
float triangle_wave(float x);
float triangle01(float x);
float ease_pow(float x, float k);
float signed_pow(float x, float e);
float pattern_window(float x);
float snap_down(float x, float step);

int next_pow2(int n);
int clamp_index(int a, int b);
int wrap_index(int a, int b);
