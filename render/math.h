// Numeric helpers shared by scenes, meshes and textures: the one pseudo-random generator, shaping
// curves of demo time, a table sine, power-of-two rounding and Vec3 operations.
// Leans on the C math library only; state: the generator's seed and the sine table.
#pragma once

#include <cstdint>

struct Vec3 {
  float x, y, z;
};

extern uint32_t rand_seed;

int rand15();
float frand();
int rand8();

float ease_cos(float x);
float triangle_wave(float x);
float triangle01(float x);
float table_sin(float turns);
float ease_pow(float x, float k);
float signed_pow(float x, float e);
float pattern_window(float x);
float snap_down(float x, float step);

int next_pow2(int n);
int clamp_index(int a, int b);
int wrap_index(int a, int b);

Vec3 vec3_add(Vec3 a, Vec3 b);
Vec3 vec3_sub(Vec3 a, Vec3 b);
Vec3 vec3_mul(Vec3 a, Vec3 b);
void triangle_normal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out);
Vec3 vec3_mix(Vec3 a, Vec3 b, float t);
Vec3 vec3_mid(Vec3 a, Vec3 b);
Vec3 vec3_scale(Vec3 a, float s);
Vec3 rotate_x(Vec3 p, float angle);
Vec3 rotate_y(Vec3 p, float angle);
Vec3 rotate_z(Vec3 p, float angle);

void orient_along(const Vec3* d);
void transform_points_by(const Vec3* in, Vec3* out, int count, const float m[16]);
