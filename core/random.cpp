// The state of the shared pseudo-random generator, drawn from by the content made at start-up; the
// scenes and the film grain draw from generators of their own.
// Leans on core/math.h, where the generator itself is.
#include "core/math.h"

uint32_t rand_seed = 0;
