// Fog and light set-ups of the render layer: linear fog (two hint levels) and exponential fog;
// light 0 as a shiny, matte, soft or half-lit directional light or a point light with a range,
// each with the matching front-and-back material.
// Leans on core/vec3.h.
#pragma once

#include "core/vec3.h"

void fog_linear(const float colour[4], float start, float end);
void fog_linear_nicest(const float colour[4], float start, float end);
void fog_exp(const float colour[4], float density, float start, float end);
void light_shiny(const Vec3* position, const float colour[4]);
void light_matte(const Vec3* position, const float colour[4]);
void light_soft(const Vec3* position, const float colour[4]);
void light_half(const Vec3* position, const float colour[4]);
void light_point(const Vec3* position, const float colour[4], float range);
