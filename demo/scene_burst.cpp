// The radial burst: on white, 3000 boxes pointing away from the centre swing through the centre
// planes while 3000 dark streaks fly outward once per pattern; the eye closes at the end.
// Leans on demo/content.h, the camera and fog, box batches, the particles, the lids and the outline.
#include "demo/scene_burst.h"

#include "core/math.h"
#include "core/vec3.h"
#include "demo/content.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "geometry/mesh_draw.h"
#include "geometry/particles.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "shaders/post_passes.h"

#include <cmath>

namespace {

struct BurstState {
  float streak_random[STREAK_COUNT];  // drawn once, on the first call
  int streaks_ready;
  float streak_positions[STREAK_COUNT * 3];
  float spike_centres[SPIKE_COUNT * 3];
  float spike_sizes[SPIKE_COUNT * 3];  // the size triples draw_oriented_boxes takes
  RandomState random;
};
BurstState burst;

constexpr int BOX_BATCH = 128;
constexpr float STREAK_REACH = 128.0f;

// Scales v to length s; the caller guarantees a non-zero v.
void set_length(float v[3], double s) {
  double length = std::sqrt((double)v[0] * v[0] + (double)v[1] * v[1] + (double)v[2] * v[2]);
  for (int k = 0; k < 3; k++) v[k] = (float)(v[k] * (s / length));
}

void update_spike(int i, float t) {
  RandomState* random = &burst.random;
  float* c = burst.spike_centres + i * 3;
  for (int k = 0; k < 3; k++) c[k] = 40.0f * frand(random) - 20.0f;
  for (int k = 0; k < 3; k++) c[k] *= random_swing(random, i, t);
  // Near the centre broad and short, far out thin and long along the radial axis.
  float k = (float)(10.0 / std::sqrt((double)c[0] * c[0] + (double)c[1] * c[1] + (double)c[2] * c[2]));
  float* s = burst.spike_sizes + i * 3;
  s[0] = 0.5f * (0.1f + frand_product(random)) * k;
  s[1] = 0.5f * (0.1f + frand_product(random)) / k;
  s[2] = 0.5f * (0.1f + frand_product(random)) * k;
}

// The boxes start at their centres and extend away from the origin: bases and directions are one array.
void draw_spikes() {
  set_colour_rgb(1.0f, 1.0f, 1.0f);
  for (int start = 0; start < SPIKE_COUNT; start += BOX_BATCH) {
    int count = SPIKE_COUNT - start < BOX_BATCH ? SPIKE_COUNT - start : BOX_BATCH;
    float* centres = burst.spike_centres + start * 3;
    draw_oriented_boxes(centres, centres, count, burst.spike_sizes + start * 3, 0);
  }
}

}  // namespace

void update_streaks(float t) {
  const float* r = burst.streak_random;
  if (!burst.streaks_ready) {
    RandomState random = {STREAK_FIRST_SEED};
    for (float& ri : burst.streak_random) ri = frand(&random);
    burst.streaks_ready = 1;
  }
  for (int i = 0; i < STREAK_COUNT; i++) {
    double s = std::fmod(i / 3000.0 + t, 1.0) * STREAK_REACH;
    float* p = burst.streak_positions + i * 3;
    p[0] = r[i] - 0.5f;
    p[1] = r[(i + 583) % STREAK_COUNT] - 0.5f;
    p[2] = r[(i + 987) % STREAK_COUNT] - 0.5f;
    set_length(p, s);
  }
}

// The direction turns slowly from its three numbers. At t = 0 it is the zero vector; the camera
// then looks along its limit an instant later, (r1, r2, r3), since sin(r t) ~ r t.
Camera burst_camera(float t) {
  burst.random.seed = BURST_SEED;
  float r[3];
  for (float& ri : r) ri = frand(&burst.random);
  float direction[3];
  for (int k = 0; k < 3; k++) direction[k] = (float)std::sin((double)r[k] * t);
  if (direction[0] == 0.0f && direction[1] == 0.0f && direction[2] == 0.0f)
    for (int k = 0; k < 3; k++) direction[k] = r[k];
  set_length(direction, 90.0 - 5.0 * t);
  Camera camera = make_camera(1.0f);
  camera.eye = Vec3{direction[0], direction[1], direction[2]};
  camera.fov = 45.0f;
  camera.roll = 20.0f;
  return camera;
}

void update_spikes(float t) {
  for (int i = 0; i < SPIKE_COUNT; i++) update_spike(i, t);
}

EyelidShape burst_lids(float t) {
  float wide = std::fmax(0.0f, 6.0f - t);
  return EyelidShape{0.9f * (ease_cos(9.0f - t) - pattern_pulse(t)), 1.0f + wide * wide};
}

const float* streak_positions() { return burst.streak_positions; }

const float* streak_random() { return burst.streak_random; }

const float* spike_centres() { return burst.spike_centres; }

const float* spike_sizes() { return burst.spike_sizes; }

void scene_burst(FrameInput, float t, int) {
  update_streaks(t);
  push_render_target(rt_scene);
  reset_pass_state(nullptr);
  clear_to(1.0f, 1.0f, 1.0f, 1.0f);
  // Once the eye closes, the lids drawn last hide all outside what they leave open: nothing is
  // drawn there, and the outline, black there, is drawn only near it.
  bool lidded = t >= 5.0f;
  LidEdge lids;
  int open[4] = {0, 0, 0, 0};
  if (lidded) {
    lids = lid_edge(burst_lids(t));
    lids_open_in_viewport(lids, open);
    set_scissor(open[0], open[1], open[2], open[3]);
    switch_on(SWITCH_SCISSOR_TEST);
  }
  Camera camera = burst_camera(t);
  apply_camera(&camera);
  fog_linear(opaque_black, 0.0f, 128.0f);
  update_spikes(t);
  draw_spikes();
  draw_particles(tex_sprite, burst.streak_positions, nullptr, nullptr, nullptr, nullptr, STREAK_COUNT, &camera, 0.5f, 1.0f,
                 0, RF_MULINV | RF_NODEPTHWRITE);
  if (lidded) {
    switch_off(SWITCH_SCISSOR_TEST);
    draw_eyelids(lids);
  }
  pop_render_target();
  outline_pass(rt_scene, 1.0f, 0.0f, 0.5f, 0.0f, lidded ? open : nullptr);
}
