// The sprite shell and iris dome: a shell of additive sprites with spiky bands that pulse twice per
// pattern, a grey dome inside it, a faint wire globe, then the iris dome and the dive into it.
// Leans on demo/content.h, the spectrum, the camera, meshes, particles and the outline pass.
#include "demo/scene_sphere.h"

#include "demo/content.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "geometry/mesh_draw.h"
#include "geometry/particles.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "gl/texture.h"
#include "render/camera.h"
#include "shaders/post_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Directions are random, so every case below would be a branch mispredicted for every other
// sprite; the values are computed both ways and picked with a bit mask instead (a compiler turns
// a plain conditional on floats back into a branch).
float pick(bool condition, float when_true, float when_false) {
  uint32_t t, f;
  memcpy(&t, &when_true, 4);
  memcpy(&f, &when_false, 4);
  uint32_t mask = 0u - (uint32_t)condition;
  uint32_t bits = (t & mask) | (f & ~mask);
  float result;
  memcpy(&result, &bits, 4);
  return result;
}

// atan of 0..1: above tan(pi / 12) the argument is moved down by pi / 6, where the odd series to
// x^11 is exact to float rounding. The library's atan2 was most of the shell's frame time.
float atan_unit(float a) {
  bool moved = a > 0.26794919f;
  a = pick(moved, (a * 1.7320508f - 1.0f) / (a + 1.7320508f), a);
  float offset = pick(moved, (float)(SHOW_PI / 6.0), 0.0f);
  float s = a * a;
  return offset + a * (1.0f + s * (-1.0f / 3 + s * (1.0f / 5 + s * (-1.0f / 7 + s * (1.0f / 9 - s * (1.0f / 11))))));
}

}  // namespace

float shell_atan2(float y, float x) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float r = atan_unit(std::min(ax, ay) / std::max(ax, ay));
  r = pick(ax < ay, (float)(SHOW_PI / 2.0) - r, r);
  r = pick(x < 0.0f, (float)SHOW_PI - r, r);
  r = pick(y < 0.0f, -r, r);
  return pick(ax == 0.0f && ay == 0.0f, 0.0f, r);
}

namespace {

// Each sprite's nine draws. The scene's generator starts from the same seed every frame, so they
// are the same every frame: they are made once, with the products that do not involve time.
struct SpriteDraws {
  float phase[3];  // r i of the swing of each axis
  float pace[3];   // r' of the swing of each axis
  float spike;     // r7 scales the spike
  float size;      // from r8 r9
};

struct ShellState {
  float positions[SHELL_SPRITES * 3];
  float sizes[SHELL_SPRITES];
  SpriteDraws draws[SHELL_SPRITES];
  bool draws_made;
};
ShellState shell;

void make_sprite_draws() {
  RandomState random = {SHELL_SEED};
  for (int i = 0; i < SHELL_SPRITES; i++) {
    SpriteDraws& d = shell.draws[i];
    for (int axis = 0; axis < 3; axis++) {
      d.phase[axis] = frand(&random) * (float)i;
      d.pace[axis] = frand(&random);
    }
    d.spike = frand(&random);
    float r8 = frand(&random);
    d.size = 0.05f * r8 * frand(&random) + 0.01f;
  }
  shell.draws_made = true;
}

// random_swing with its draws made beforehand.
float swing(const SpriteDraws& d, int axis, float t) { return sin_rad(d.phase[axis] + d.pace[axis] * t); }

// A sprite's work is one long chain (direction, two angles, band, radius) that the processor
// cannot overlap from one sprite to the next, so a block of sprites goes through it a step at a
// time: each step's loop runs its sprites side by side. The arithmetic is the same, in the same
// order for each sprite.
constexpr int SHELL_BLOCK = 256;

void place_block(int first, float t, float floor_spike) {
  float x[SHELL_BLOCK], y[SHELL_BLOCK], z[SHELL_BLOCK], angle[SHELL_BLOCK];
  for (int k = 0; k < SHELL_BLOCK; k++) {
    const SpriteDraws& d = shell.draws[first + k];
    float dx = swing(d, 0, t), dy = swing(d, 1, t), dz = swing(d, 2, t);
    float inverse_length = 1.0f / std::sqrt(dx * dx + dy * dy + dz * dz);
    x[k] = dx * inverse_length;
    y[k] = dy * inverse_length;
    z[k] = dz * inverse_length;
  }
  for (int k = 0; k < SHELL_BLOCK; k++) angle[k] = shell_atan2(x[k], y[k]) / (float)(2.0 * SHOW_PI);
  for (int k = 0; k < SHELL_BLOCK; k++) angle[k] = shell_atan2(angle[k], z[k]);
  for (int k = 0; k < SHELL_BLOCK; k++) {
    int i = first + k;
    const SpriteDraws& d = shell.draws[i];
    // The band of the direction: its angles cut to steps of a quarter, so the spikes come in
    // stripes (w - fmod(w, 0.25) written as the exact truncation to quarters, which it equals).
    float w = (float)(4.0 * angle[k] / SHOW_PI);
    w = std::trunc(w * 4.0f) * 0.25f;
    float spike = d.spike * sin_rad(w + 4.0f * (float)SHOW_PI * t);
    if (spike < 0.0f) spike = floor_spike;
    shell.sizes[i] = d.size;
    float radius = 1.0f + d.size + spike + shell_burst(i, t);
    shell.positions[i * 3 + 0] = x[k] * radius;
    shell.positions[i * 3 + 1] = y[k] * radius;
    shell.positions[i * 3 + 2] = z[k] * radius;
  }
}

// The grey dome grows in over the first pattern and fades to black between 7 and 7.5.
void draw_dome(float t) {
  float v = clampf(t, 0.0f, 1.0f);
  matrix_scale(v, v, v);
  float g = 0.5f * clampf(t / 2.0f, 0.0f, 1.0f);
  if (t >= 7.0f) g *= clampf(2.0f * (7.5f - t), 0.0f, 1.0f);
  set_colour_rgb(g, g, g);
  draw_mesh(mesh_sphere, RF_CULLFRONT);
}

// From 7.5 a second copy of the iris slides sideways over the first, ghosting it.
void draw_iris_dome(float t) {
  float k = ease_cos(2.0f * (t - 7.0f));
  set_colour(k, k, k, 0.5f);
  if ((double)t < 7.5)
    bind_texture(tex_iris, 0);
  else
    bind_texture_pair(tex_iris, 0, tex_iris, 0, RF_ALPHA);
  texture_matrix_translate(1, 0.1f * (t - 7.5f), 0.0f, 0.0f);
  matrix_scale(0.99f, 0.99f, 0.99f);
  draw_mesh(mesh_sphere, RF_CULLFRONT);
}

void draw_wire_globe(float t) {
  unbind_textures();
  float h = 0.05f * clampf(t - 3.0f, 0.0f, 1.0f);
  set_colour_rgb(h, h, h);
  matrix_push();
  matrix_scale(6.0f, 6.0f, 6.0f);
  draw_mesh_edges(mesh_sphere, RF_NOCULL);
  matrix_pop();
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

void update_shell(float t, Bands bands) {
  float low = 0.03f * clampf(bands.level[1] - 0.25f, 0.0f, 1.0f);
  float floor_spike = 32.0f * low * low;
  if (!shell.draws_made) make_sprite_draws();
  static_assert(SHELL_SPRITES % SHELL_BLOCK == 0, "whole blocks");
  for (int first = 0; first < SHELL_SPRITES; first += SHELL_BLOCK) place_block(first, t, floor_spike);
}

const float* shell_positions() { return shell.positions; }

const float* shell_sizes() { return shell.sizes; }

void scene_sphere(FrameInput frame, float t, int keep) {
  if (t < 8.0f) update_shell(t, frame.bands);
  push_render_target(rt_scene);
  if (keep)
    clear_depth_buffer();
  else
    reset_pass_state(opaque_black);
  Camera camera = shell_camera(t, 0.0f);
  apply_camera(&camera);
  matrix_push();
  draw_dome(t);
  if (t >= 7.0f) draw_iris_dome(t);
  matrix_pop();
  if (t >= 3.0f && t < 8.0f) draw_wire_globe(t);
  if (t < 8.0f)
    draw_particles(tex_sprite, shell.positions, nullptr, nullptr, shell.sizes, nullptr, shell_sprite_count(t),
                   &camera, 1.0f, 1.0f, 0, RF_ADD | RF_NODEPTHWRITE);
  pop_render_target();
  if (t < 8.0f) outline_pass(rt_scene, 1.0f, 0.0f, 1.0f, 0.15f * (1.0f - clampf(t, 0.0f, 1.0f)));
}
