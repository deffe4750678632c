// The sprite shell and iris dome: a shell of additive sprites with spiky bands that pulse twice per
// pattern, a grey dome inside it, a faint wire globe, then the iris dome and the dive into it.
// Leans on demo/content.h, the spectrum, the camera, meshes, particles and the outline pass.
#include "demo/scene_sphere.h"

#include "audio/spectrum.h"
#include "demo/content.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "geometry/mesh_draw.h"
#include "geometry/particles.h"
#include "render/camera.h"
#include "render/gl_state.h"
#include "render/math.h"
#include "render/render_target.h"
#include "shaders/post_passes.h"
#include "texture/texture.h"

#include <GL/gl.h>

#include <cmath>

float shell_positions[SHELL_SPRITES * 3];
float shell_sizes[SHELL_SPRITES];

namespace {

// atan of 0..1: above tan(pi / 12) the argument is moved down by pi / 6, where the odd series to
// x^11 is exact to float rounding. The library's atan2 was most of the shell's frame time.
float atan_unit(float a) {
  float offset = 0.0f;
  if (a > 0.26794919f) {
    a = (a * 1.7320508f - 1.0f) / (a + 1.7320508f);
    offset = (float)(SHOW_PI / 6.0);
  }
  float s = a * a;
  return offset + a * (1.0f + s * (-1.0f / 3 + s * (1.0f / 5 + s * (-1.0f / 7 + s * (1.0f / 9 - s * (1.0f / 11))))));
}

}  // namespace

float shell_atan2(float y, float x) {
  float ax = std::fabs(x), ay = std::fabs(y);
  if (ax == 0.0f && ay == 0.0f) return 0.0f;
  float r = ax >= ay ? atan_unit(ay / ax) : (float)(SHOW_PI / 2.0) - atan_unit(ax / ay);
  if (x < 0.0f) r = (float)SHOW_PI - r;
  return y < 0.0f ? -r : r;
}

namespace {

// The band of a direction: its angles cut to steps of a quarter, so the spikes come in stripes.
// w - fmod(w, 0.25) is written as the exact truncation to quarters, which it equals.
float band_wave(float x, float y, float z, float t) {
  float a1 = shell_atan2(x, y);
  float a2 = shell_atan2(a1 / (float)(2.0 * SHOW_PI), z);
  float w = (float)(4.0 * a2 / SHOW_PI);
  w = std::trunc(w * 4.0f) * 0.25f;
  return sin_rad(w + 4.0f * (float)SHOW_PI * t);
}

// Each sprite's nine numbers, drawn in a first pass: the generator is a chain from sprite to
// sprite, and the second pass, free of it, overlaps the sprites' long arithmetic.
struct SpriteDraws {
  float x, y, z;        // its direction before normalising
  float spike, r8, r9;  // r7 scales the spike; r8 r9 make the size
};
SpriteDraws shell_draws[SHELL_SPRITES];

void draw_sprite_numbers(float t) {
  rand_seed = SHELL_SEED;
  for (int i = 0; i < SHELL_SPRITES; i++) {
    SpriteDraws& d = shell_draws[i];
    d.x = random_swing(i, t);
    d.y = random_swing(i, t);
    d.z = random_swing(i, t);
    d.spike = frand();
    d.r8 = frand();
    d.r9 = frand();
  }
}

void place_sprite(int i, float t, float floor_spike) {
  const SpriteDraws& d = shell_draws[i];
  float inverse_length = 1.0f / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  float x = d.x * inverse_length, y = d.y * inverse_length, z = d.z * inverse_length;
  float spike = d.spike * band_wave(x, y, z, t);
  if (spike < 0.0f) spike = floor_spike;
  float size = 0.05f * d.r8 * d.r9 + 0.01f;
  shell_sizes[i] = size;
  float radius = 1.0f + size + spike + shell_burst(i, t);
  shell_positions[i * 3 + 0] = x * radius;
  shell_positions[i * 3 + 1] = y * radius;
  shell_positions[i * 3 + 2] = z * radius;
}

// The grey dome grows in over the first pattern and fades to black between 7 and 7.5.
void draw_dome(float t) {
  float v = clampf(t, 0.0f, 1.0f);
  glScalef(v, v, v);
  float g = 0.5f * clampf(t / 2.0f, 0.0f, 1.0f);
  if (t >= 7.0f) g *= clampf(2.0f * (7.5f - t), 0.0f, 1.0f);
  glColor3f(g, g, g);
  draw_mesh(mesh_sphere, RF_CULLFRONT);
}

// From 7.5 a second copy of the iris slides sideways over the first, ghosting it.
void draw_iris_dome(float t) {
  float k = ease_cos(2.0f * (t - 7.0f));
  glColor4f(k, k, k, 0.5f);
  if ((double)t < 7.5)
    bind_texture(tex_iris, 0);
  else
    bind_texture_pair(tex_iris, 0, tex_iris, 0, RF_ALPHA);
  texture_matrix_translate(1, 0.1f * (t - 7.5f), 0.0f, 0.0f);
  glScalef(0.99f, 0.99f, 0.99f);
  draw_mesh(mesh_sphere, RF_CULLFRONT);
}

void draw_wire_globe(float t) {
  unbind_textures();
  float h = 0.05f * clampf(t - 3.0f, 0.0f, 1.0f);
  glColor3f(h, h, h);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glPushMatrix();
  glScalef(6.0f, 6.0f, 6.0f);
  draw_mesh(mesh_sphere, RF_NOCULL);
  glPopMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace

float shell_burst(int i, float t) { return 6.0f * ease_cos(t - 5.0f - 0.0003f * (float)i); }

Camera shell_camera(float t, float pull_back) {
  double d = 2.5 + 0.5 * std::sin(1.02841 * t) + pull_back;
  if (t < 2.0f) d += 4.0 * (2.0 - t) * (2.0 - t);
  d -= 2.0 * ease_cos(t - 7.25f);
  double dx = std::sin(SHOW_PI * t / 2.0), dy = std::sin(1.012464 * t), dz = std::cos(SHOW_PI * t / 2.0);
  double scale = d / std::sqrt(dx * dx + dy * dy + dz * dz);
  Camera camera = make_camera(1.0f);
  camera.eye = Vec3{(float)(dx * scale), (float)(dy * scale), (float)(dz * scale)};
  camera.fov = 60.0f;
  camera.roll = -20.0f;
  return camera;
}

int shell_sprite_count(float t) {
  float grow = clampf((t - 1.0f) / 2.0f, 0.0f, 1.0f);
  return (int)(8192.0f * grow * grow);
}

void update_shell(float t) {
  float low = 0.03f * clampf(band_level[1] - 0.25f, 0.0f, 1.0f);
  float floor_spike = 32.0f * low * low;
  draw_sprite_numbers(t);
  for (int i = 0; i < SHELL_SPRITES; i++) place_sprite(i, t, floor_spike);
}

void scene_sphere(float t, float, int keep) {
  if (t < 8.0f) update_shell(t);
  push_render_target(rt_scene);
  if (keep)
    glClear(GL_DEPTH_BUFFER_BIT);
  else
    reset_pass_state(opaque_black);
  Camera camera = shell_camera(t, 0.0f);
  apply_camera(&camera);
  glPushMatrix();
  draw_dome(t);
  if (t >= 7.0f) draw_iris_dome(t);
  glPopMatrix();
  if (t >= 3.0f && t < 8.0f) draw_wire_globe(t);
  if (t < 8.0f)
    draw_particles(tex_sprite, shell_positions, nullptr, nullptr, shell_sizes, nullptr, shell_sprite_count(t),
                   &camera, 1.0f, 1.0f, 0, RF_ADD | RF_NODEPTHWRITE);
  pop_render_target();
  if (t < 8.0f) outline_pass(rt_scene, 1.0f, 0.0f, 1.0f, 0.15f * (1.0f - clampf(t, 0.0f, 1.0f)));
}
