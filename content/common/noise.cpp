// Deterministic noise for the generators: integer hashing, smooth value noise that wraps around in x,
// and fractal sums of it. Leans on std::floor only.
#include "common/noise.h"

#include <cmath>

// Turns lattice corners into repeatable pseudo-random values, blends four of them into smooth
// noise and stacks octaves of that. Nothing is kept between calls, so a result depends on the
// arguments alone. The hash multiplies unsigned integers, whose overflow wraps by definition, so
// negative coordinates work too.
uint32_t hash3(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u ^ (uint32_t)x * 0x85EBCA6Bu ^ (uint32_t)y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
float hash_unit(int32_t x, int32_t y, uint32_t seed) { return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

static float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The remainder of a negative number is negative, hence the second pass: -1 with period 4 gives
// -1, then 3.
static int wrap(int i, int period) { return ((i % period) + period) % period; }

float wrapped_noise(float x, float y, int period, uint32_t seed)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = (int)fx, iy = (int)fy;
    float tx = fade(x - fx), ty = fade(y - fy);
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    float a = hash_unit(x0, iy, seed), b = hash_unit(x1, iy, seed);
    float c = hash_unit(x0, iy + 1, seed), d = hash_unit(x1, iy + 1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float wrapped_fractal(float x, float y, int period, int octaves, uint32_t seed)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * wrapped_noise(x, y, period, seed + (uint32_t)o * 101u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // Doubled along with x, so every octave still repeats over the caller's original period.
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}
