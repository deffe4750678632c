// Light set-ups on light 0: shiny, matte, soft and half-lit directional lights and a point light
// with a range, each with the matching front-and-back material.
// Leans on gl/pipeline.h and gl/gl_state.h for opaque_black.
#include "gl/lighting.h"

#include "gl/gl_state.h"

#include "gl/pipeline.h"

#include <cstring>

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

// The position is taken into eye space by the modelview of the moment, as the driver takes it.
void apply_light(const Vec3* position, const LightSetup& setup) {
  const float where[4] = {position->x, position->y, position->z, setup.position_w};
  const float* mv = matrix_top(MATRIX_MODELVIEW, 0);
  SavedState& s = change_state().saved;
  s.lighting = true;
  s.light.on = true;
  for (int row = 0; row < 4; row++)
    s.light.position[row] = mv[row] * where[0] + mv[4 + row] * where[1] + mv[8 + row] * where[2] + mv[12 + row] * where[3];
  memcpy(s.light.diffuse, setup.diffuse, sizeof s.light.diffuse);
  memcpy(s.light.specular, setup.specular, sizeof s.light.specular);
  memcpy(s.light.ambient, setup.ambient, sizeof s.light.ambient);
  s.light.attenuation[0] = 0;
  s.light.attenuation[1] = setup.linear_attenuation;
  s.light.attenuation[2] = 0;
  memcpy(s.material.ambient, setup.material_ambient, sizeof s.material.ambient);
  memcpy(s.material.diffuse, setup.material_diffuse, sizeof s.material.diffuse);
  memcpy(s.material.specular, setup.material_specular, sizeof s.material.specular);
  memcpy(s.material.emission, opaque_black, sizeof s.material.emission);
  s.material.shininess = setup.shininess;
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
