// The state of the show's one pseudo-random generator, which the scenes reseed every frame so that
// a moment of the music always gives the same picture.
// Leans on render/math.h, where the generator itself is.
#include "render/math.h"

uint32_t rand_seed = 0;
