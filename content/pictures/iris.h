// The iris picture as a function: colour at longitude u and distance v from the pupil's centre.
// Leans on common/noise.h; used by the iris texture (equirectangular) and by the dialog banner (polar).
#pragma once

#include "common/image.h"

// u in 0..1 wraps around the pupil (u = 0 and u = 1 give the same colour); v = 0 is the centre of the
// pupil, the iris ends at about v = 0.5 and the dark sclera with its veins fades out towards v = 1.
Colour iris_colour(float u, float v);
