// Deterministic noise for the generators: integer hashing, smooth value noise that wraps around in x,
// and fractal sums of it. Leans on nothing but <cstdint>; the same inputs give the same values everywhere.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of two integers and a seed.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed);

// Uniform value in 0..1 from the hash.
float hash_unit(int32_t x, int32_t y, uint32_t seed);

// Smooth value noise in 0..1 on an integer lattice; x wraps with the given period (in lattice cells).
float wrapped_noise(float x, float y, int period, uint32_t seed);

// Sum of octaves of wrapped_noise, doubling frequency and period, halving weight; result about 0..1.
float wrapped_fractal(float x, float y, int period, int octaves, uint32_t seed);
