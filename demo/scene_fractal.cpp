// The fractal cloud: four affine maps per attractor whose rotations grow with time, 256 attractors
// a little apart in time, replaying one sequence of map choices, drawn as faint additive sprites.
// Leans on demo/content.h (scratch blocks, rt_scene), core/math.h, the camera and the particles.
#include "demo/scene_fractal.h"

#include "demo/content.h"
#include "demo/scene_sphere.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "geometry/particles.h"
#include "gl/gl_state.h"
#include "gl/render_target.h"
#include "render/camera.h"
#include "shaders/post_passes.h"

#include <cmath>

namespace {

// The maps' parameters and the sequence of map choices, drawn once from IFS_SEED.
struct IfsTables {
  float params[256];
  unsigned char choices[IFS_STEPS];
  int ready;
};
IfsTables ifs;

// An affine map as the top three rows of a 4x4 matrix: m[row][column], column 3 the translation.
struct Affine {
  float m[3][4];
};

Affine affine_product(const Affine& a, const Affine& b) {
  Affine r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 4; j++) {
      float sum = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
      r.m[i][j] = j == 3 ? sum + a.m[i][3] : sum;
    }
  return r;
}

Affine affine_scale(float x, float y, float z) { return Affine{{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}}}; }

Affine affine_translate(float x, float y, float z) { return Affine{{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}}}; }

// The rotation glRotatef makes: degrees, right-handed, about the normalised axis.
Affine affine_rotate(float degrees, float ax, float ay, float az) {
  float length = std::sqrt(ax * ax + ay * ay + az * az);
  float x = ax / length, y = ay / length, z = az / length;
  float radians = (float)(degrees * SHOW_PI / 180.0);
  float c = std::cos(radians), s = std::sin(radians), k = 1.0f - c;
  return Affine{{{x * x * k + c, x * y * k - z * s, x * z * k + y * s, 0},
                 {y * x * k + z * s, y * y * k + c, y * z * k - x * s, 0},
                 {x * z * k - y * s, y * z * k + x * s, z * z * k + c, 0}}};
}

void build_maps(float h, Affine maps[4]) {
  const float* b = ifs.params;
  maps[0] = affine_product(affine_rotate(h * 5.0f + 45.0f, b[0], b[1], b[2]), affine_scale(0.9f, 0.9f, 0.9f));
  for (int m = 1; m <= 3; m++) {
    Affine turn = affine_rotate(180.0f * (b[3 + m] + 0.5f) * h, b[10 + m], b[14 + m], b[18 + m]);
    Affine shift = affine_translate(2.0f * b[22 + m], 2.0f * b[26 + m], 2.0f * b[30 + m]);
    Affine twist = affine_rotate(90.0f * (b[34 + m] + 0.5f) * h, b[36 + m], b[40 + m], b[44 + m]);
    maps[m] = affine_product(affine_product(affine_product(turn, shift), affine_scale(-0.5f, 0.5f, -0.5f)), twist);
  }
}

void apply_map(const Affine& a, float p[3]) {
  float x = p[0], y = p[1], z = p[2];
  for (int i = 0; i < 3; i++) p[i] = a.m[i][0] * x + a.m[i][1] * y + a.m[i][2] * z + a.m[i][3];
}

void fill_tables() {
  RandomState random = {IFS_SEED};
  for (float& b : ifs.params) b = frand(&random) - 0.5f;
  for (unsigned char& c : ifs.choices) c = (unsigned char)(rand15(&random) & 0xFF);
  ifs.ready = 1;
}

// The rise (lift) and the unfolding (spread) of step j depend on x and j only.
struct StepShape {
  float lift;
  float spread;
};

void step_shapes(float x, StepShape shapes[IFS_STEPS]) {
  for (int j = 0; j < IFS_STEPS; j++) {
    float f = (float)j / IFS_STEPS;
    float e2 = ease_cos(0.4375f * x - 2.0f * f - 1.0f);
    shapes[j].lift = ease_cos(0.4375f * x - f) - 1.0f;
    shapes[j].spread = 0.25f * ((1.0f - (1.0f - e2) * (1.0f - e2)) * 0.9f + 0.1f);
  }
}

void run_attractor(int i, float x, const StepShape shapes[IFS_STEPS], float* points, float* sizes) {
  Affine maps[4];
  build_maps((float)i * 0.005f + x, maps);
  float p[3] = {0.0f, 0.25f, 0.0f};
  for (int j = 0; j < IFS_WARMUP; j++) apply_map(maps[ifs.choices[j] % 4], p);
  float size = 0.5f * triangle01((float)i / IFS_ATTRACTORS) + 0.1f;
  for (int j = 0; j < IFS_STEPS; j++) {
    apply_map(maps[ifs.choices[j] % 4], p);
    float* out = points + (i * IFS_STEPS + j) * 3;
    out[0] = shapes[j].spread * p[0];
    out[1] = shapes[j].spread * p[1] + shapes[j].lift;
    out[2] = shapes[j].spread * p[2];
    sizes[i * IFS_STEPS + j] = size;
  }
}

}  // namespace

void ifs_update(float x) {
  if (!ifs.ready) fill_tables();
  StepShape shapes[IFS_STEPS];
  step_shapes(x, shapes);
  for (int i = 0; i < IFS_ATTRACTORS; i++) run_attractor(i, x, shapes, scratch_big, scratch_small);
}

int fractal_sprite_count(float t) { return (int)(32768.0f * (1.0f - clampf(t - 3.5f, 0.0f, 1.0f))); }

void scene_fractal(FrameInput frame, float t, int keep) {
  ifs_update(6.0f * t);
  push_render_target(rt_scene);
  if (!keep) reset_gl_state(opaque_black);
  // The shell scene's path goes on from inside the iris dome and pulls back from t = 3.5.
  float pull = clampf(t - 3.5f, 0.0f, 1.0f);
  Camera camera = shell_camera(t + 8.0f, 0.75f * pull * pull);
  apply_camera(&camera);
  fog_linear(opaque_black, 1.0f, 2.0f);
  draw_particles(tex_sprite, scratch_big, nullptr, nullptr, scratch_small, nullptr, fractal_sprite_count(t), &camera,
                 0.01f * clampf(2.0f * t, 0.0f, 1.0f), 0.05f + 0.0125f * frame.bands.level[0], PF_ROTATE,
                 RF_ADD | RF_NODEPTHWRITE);
  pop_render_target();
  if ((double)t < 3.85) outline_pass(rt_scene, 1.0f, 0.0f, 1.0f, 0.0f);
}
