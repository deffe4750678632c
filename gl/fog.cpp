// Fixed-function fog set-ups: linear (two hint levels) and exponential.
// Leans on GL only.
#include "gl/lighting.h"

#include <GL/gl.h>

namespace {

void set_fog(GLint mode, const float colour[4], float density, float start, float end, GLenum hint) {
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, mode);
  glFogf(GL_FOG_DENSITY, density);
  glFogfv(GL_FOG_COLOR, colour);
  glFogf(GL_FOG_START, start);
  glFogf(GL_FOG_END, end);
  glHint(GL_FOG_HINT, hint);
}

}  // namespace

void fog_linear(const float colour[4], float start, float end) {
  set_fog(GL_LINEAR, colour, 1, start, end, GL_DONT_CARE);
}

void fog_linear_nicest(const float colour[4], float start, float end) {
  set_fog(GL_LINEAR, colour, 1, start, end, GL_NICEST);
}

void fog_exp(const float colour[4], float density, float start, float end) {
  set_fog(GL_EXP, colour, density, start, end, GL_DONT_CARE);
}
