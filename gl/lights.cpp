// Light set-ups on light 0: shiny, matte, soft and half-lit directional lights and a point light
// with a range, each with the matching front-and-back material.
// Leans on gl/gl_state.h for opaque_black.
#include "gl/lighting.h"

#include "gl/gl_state.h"

#include <GL/gl.h>

namespace {

struct LightSetup {
  float position_w;  // 0 directional, 1 positional
  const float* diffuse;
  const float* specular;
  const float* ambient;
  float linear_attenuation;
  const float* material_ambient;
  const float* material_diffuse;
  const float* material_specular;
  float shininess;
};

void apply_light(const Vec3* position, const LightSetup& setup) {
  const float where[4] = {position->x, position->y, position->z, setup.position_w};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, where);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, setup.diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, setup.specular);
  glLightfv(GL_LIGHT0, GL_AMBIENT, setup.ambient);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, setup.linear_attenuation);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, setup.material_ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, setup.material_diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, setup.material_specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, opaque_black);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, setup.shininess);
}

struct ScaledColour {
  float rgba[4];
};

ScaledColour scaled(const float colour[4], float k) { return {{k * colour[0], k * colour[1], k * colour[2], 1}}; }

}  // namespace

void light_shiny(const Vec3* position, const float colour[4]) {
  apply_light(position, {0, colour, colour, opaque_black, 0, opaque_black, colour, colour, 128});
}

void light_matte(const Vec3* position, const float colour[4]) {
  apply_light(position, {0, colour, colour, opaque_black, 0, opaque_black, colour, opaque_black, 0});
}

void light_soft(const Vec3* position, const float colour[4]) {
  ScaledColour ambient = scaled(colour, 0.2f);
  apply_light(position, {0, colour, opaque_black, ambient.rgba, 0, ambient.rgba, colour, opaque_black, 64});
}

void light_half(const Vec3* position, const float colour[4]) {
  ScaledColour ambient = scaled(colour, 0.5f);
  apply_light(position, {0, colour, colour, ambient.rgba, 0, ambient.rgba, colour, colour, 0});
}

// Constant attenuation 0 with linear 1 / range: the light's strength is range / distance.
void light_point(const Vec3* position, const float colour[4], float range) {
  apply_light(position, {1, colour, colour, opaque_black, 1 / range, opaque_black, colour, colour, 0});
}
