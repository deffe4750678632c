// The state of the show's one pseudo-random generator, which the scenes reseed every frame so that
// a moment of the music always gives the same picture.
// Leans on core/math.h, where the generator itself is.
#include "core/math.h"

uint32_t rand_seed = 0;
