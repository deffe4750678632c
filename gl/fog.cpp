// Fog set-ups as drawing state: linear (two hint levels, which the programs need not tell apart)
// and exponential.
// Leans on gl/pipeline.h.
#include "gl/lighting.h"

#include "gl/pipeline.h"

#include <cstring>

namespace {

void set_fog(FogMode mode, const float colour[4], float density, float start, float end) {
  SavedState& s = change_state().saved;
  s.fog = true;
  s.fog_mode = mode;
  s.fog_density = density;
  memcpy(s.fog_colour, colour, sizeof s.fog_colour);
  s.fog_start = start;
  s.fog_end = end;
}

}  // namespace

void fog_linear(const float colour[4], float start, float end) { set_fog(FOG_LINEAR, colour, 1, start, end); }

void fog_linear_nicest(const float colour[4], float start, float end) { fog_linear(colour, start, end); }

void fog_exp(const float colour[4], float density, float start, float end) {
  set_fog(FOG_EXP, colour, density, start, end);
}
