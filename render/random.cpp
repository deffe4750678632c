// The one pseudo-random generator of the show: a 32-bit linear congruential sequence that the
// scenes reseed every frame so that a moment of the music always gives the same picture.
// Leans on nothing.
#include "render/math.h"

uint32_t rand_seed = 0;

namespace {

// Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
uint32_t next_seed() {
  rand_seed = rand_seed * 69069u + 1u;
  return rand_seed;
}

}  // namespace

int rand15() { return static_cast<int>(next_seed() >> 17); }

int rand8() { return static_cast<int>(next_seed() >> 24); }

// The quotient is exact in double; rounding it to float lets seeds within 128 of 2^32 reach 1.0.
float frand() { return static_cast<float>(next_seed() * (1.0 / 4294967296.0)); }
