// The box field: a flight along the recorded path through 5000 boxes, some stretched into beams
// and most swinging through the centre of the field, inside a sphere lined with the iris picture.
// Leans on demo/content.h, demo/flight_path.h, the camera, meshes, box batches and the outline pass.
#include "demo/scene_boxes.h"

#include "core/math.h"
#include "demo/content.h"
#include "demo/flight_path.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "geometry/mesh_draw.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/render_target.h"
#include "gl/texture.h"
#include "render/camera.h"
#include "shaders/post_passes.h"
#include "tools/path_recording.h"

namespace {

struct BoxField {
  float centres[BOX_COUNT * 3];
  float sizes[BOX_COUNT * 3];  // half extents along x, y and z
  RandomState random;
};
BoxField field;

constexpr int BOX_BATCH = 128;
constexpr float BEAM_SIZE = 0.9f;
constexpr float BEAM_STRETCH = 30.0f;

void update_box(int i, float t) {
  RandomState* random = &field.random;
  float* c = field.centres + i * 3;
  float* h = field.sizes + i * 3;
  c[0] = 200.0f * frand(random) - 100.0f;
  c[1] = 40.0f * frand_product(random) - 20.0f;
  c[2] = 200.0f * frand(random) - 100.0f;
  for (int k = 0; k < 3; k++) h[k] = frand_product(random) + 0.1f;
  for (int k = 0; k < 3; k++)
    if (h[k] >= BEAM_SIZE) {
      h[k] *= BEAM_STRETCH;
      return;
    }
  // Box i swings along axis i mod 4; the fourth of them stays put.
  if (i % 4 < 3) c[i % 4] *= random_swing(random, i, t);
}

// The sky is added over the fractal cloud at first and drawn opaque from t = 1.15.
void draw_sky(float t) {
  matrix_push();
  set_colour(1.0f, 1.0f, 1.0f, 0.5f);
  matrix_scale(256.0f, 256.0f, 256.0f);
  matrix_rotate(180.0f, 1.0f, 0.0f, 0.0f);
  bind_texture_pair(tex_iris, 0, tex_iris, 0, RF_ALPHA);
  texture_matrix_translate(1, 0.1f * t, 0.0f, 0.0f);
  draw_mesh(mesh_sphere, (double)t < 1.15 ? RF_NOCULL | RF_ADD : RF_NOCULL);
  matrix_pop();
}

// Only the inner faces of each box are drawn.
void draw_field() {
  set_colour(0.25f, 0.25f, 0.25f, 1.0f);
  unbind_textures();
  apply_render_flags(RF_CULLFRONT);
  for (int start = 0; start < BOX_COUNT; start += BOX_BATCH) {
    int count = BOX_COUNT - start < BOX_BATCH ? BOX_COUNT - start : BOX_BATCH;
    draw_boxes(field.centres + start * 3, field.sizes + start * 3, count);
  }
}

}  // namespace

void update_boxes(float t) {
  field.random.seed = BOX_SEED;
  for (int i = 0; i < BOX_COUNT; i++) update_box(i, t);
}

const float* box_centres() { return field.centres; }

const float* box_sizes() { return field.sizes; }

void scene_boxes(FrameInput, float t, int keep) {
  push_render_target(rt_scene);
  reset_pass_state(keep ? nullptr : opaque_black);
  update_boxes(t);
  if (record_path_build) {
    update_path_recording();
    camera_from_path(recording_camera, 0, nullptr, nullptr, nullptr, nullptr, 0);
  } else {
    camera_from_path(nullptr, t / 9.0f, flight_pos, flight_x, flight_y, flight_z, FLIGHT_POINTS);
  }
  // Every box lies inside the sky's sphere, so it is nearer than the sky on any ray through it and
  // the picture does not depend on which is drawn first. Drawn after the field, the sky's two
  // mipmapped layers are not sampled where boxes hide it.
  draw_field();
  draw_sky(t);
  pop_render_target();
  outline_pass(rt_scene, 1.0f, 0.0f, 1.5f, 0.1f);
}
