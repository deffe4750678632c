// One frame of the show: the scheduled scenes into rt_main, then the composition on the screen:
// cool tint, half-size glow through two music-driven film-grain layers, the sharp picture added,
// title and closing cards, and the end of the show.
// Leans on the music clock and spectrum, the render-target stack, the post passes and the scenes.
#include "demo/timeline.h"

#include "audio/music.h"
#include "audio/spectrum.h"
#include "core/display_settings.h"
#include "core/math.h"
#include "demo/content.h"
#include "demo/scene_eye.h"
#include "demo/scenes.h"
#include "demo/shaping.h"
#include "gl/gl_state.h"
#include "gl/rasterizer.h"
#include "gl/render_target.h"
#include "gl/texture.h"
#include "render/draw_2d.h"
#include "shaders/frame_passes.h"
#include "shaders/post_passes.h"
#include "tools/frame_capture.h"
#include "tools/path_recording.h"

#include <cmath>

namespace {

// The grain's own generator: the grain moves every frame, and the two layers of one frame are
// placed differently, whatever the scenes drew.
RandomState grain = {GRAIN_SEED_START};

typedef void (*SceneFunction)(FrameInput frame, float t, int keep);
const SceneFunction scene_functions[] = {scene_eye, scene_sphere, scene_fractal, scene_boxes, scene_burst};

void run_call(const SceneCall& call, FrameInput frame) {
  scene_functions[call.scene](frame, call.local_time, call.keep);
}

void run_scenes(const FramePlan& plan, FrameInput frame) {
  int i = 0;
  if (plan.fade_pushed) {
    push_render_target(rt_fade);
    for (; i < plan.fade_calls; i++) run_call(plan.calls[i], frame);
    pop_render_target();
  }
  for (; i < plan.call_count; i++) run_call(plan.calls[i], frame);
  if (plan.fade_drawn) draw_render_target(rt_fade, plan.fade_alpha, RF_ALPHA);
}

// The scenes' picture is tinted where it is read: here, and where compose_screen adds it.
const float TINT[4] = {0.9f, 0.97f, 1.0f, 1.0f};

// The tinted picture at half size, blurred.
void make_glow() {
  push_render_target(rt_glow);
  glow_source_pass(rt_main, TINT);
  pop_render_target();
  blur_pass(rt_glow, rt_glow_tmp, 0.0f, 1.75f);
}

// One grain texel per screen pixel, each layer shifted by two fresh draws of the grain's own
// generator, the first layer's first.
GrainLayers grain_layers(const DisplaySettings& display, Bands bands) {
  GrainLayers layers;
  layers.tile = tex_grain;
  layers.scale[0] = (float)display.screen_width / (float)tex_grain->width;
  layers.scale[1] = (float)display.screen_height / (float)tex_grain->height;
  for (auto& shift : layers.shift) {
    shift[0] = frand(&grain);
    shift[1] = frand(&grain);
  }
  layers.strength[0] = grain_alpha_mid(bands.level[2]);
  layers.strength[1] = grain_alpha_high(bands.level[3]);
  return layers;
}

// The glow survives only where grain lies; the sharp picture goes on top. Outside the band the
// screen is black.
void compose_screen(const DisplaySettings& display, Bands bands) {
  reset_gl_state(opaque_black);
  compose_pass(rt_main, rt_glow, TINT, grain_layers(display, bands));
}

// A card zooms in by 10 % over its pattern and collapses to a line at the pattern's ends.
void draw_title_card(Texture* card, float t, float start) {
  if (t < start || t >= start + 1.0f) return;
  float g = 1.0f - pattern_pulse(t);
  float s = 0.9f + 0.1f * (t - start);
  draw_texture_overlay(card, 1.0f, s, -s * g, 1.0f, RF_ADD);
}

void draw_closing_card(float t) {
  if (t < 34.0f) return;
  float k = 1.025f - 0.05f * (t - 35.0f);
  draw_texture_overlay(tex_endscreen, closing_card_brightness(t), k, -k, 1.0f, RF_ADD);
}

}  // namespace

float grain_alpha_mid(float band2) { return clamp01(0.5f * band2); }

float grain_alpha_high(float band3) { return clamp01(0.35f * band3); }

float closing_card_brightness(float t) { return clamp01(2.0f * triangle_wave(0.5f * (t - 34.0f))); }

void draw_cards(float t) {
  draw_title_card(tex_logo, t, 2.0f);
  draw_title_card(tex_title, t, 4.0f);
  draw_closing_card(t);
}

namespace {

// The picture of one frame, on the screen of the display settings.
void draw_picture(const DisplaySettings& display, FrameInput frame, int with_scenes) {
  set_screen(display);
  push_render_target(rt_main);
  if (with_scenes) run_scenes(plan_frame(frame.time), frame);
  else reset_pass_state(opaque_black);
  pop_render_target();
  make_glow();
  compose_screen(display, frame.bands);
  draw_cards(frame.time);
}

}  // namespace

void timeline_setup(const DisplaySettings& display) {
  content_setup(display);
  prepare_eye();
  warm_up_scenes(display);
}

void warm_up_scenes(const DisplaySettings& display) {
  // A software rasterizer would spend a second or more filling these frames: it pays in the show.
  // A path-recording build records the flight from the flight scene's first frame on.
  if (fill_is_dear() || record_path_build) return;
  uint32_t seed = grain_seed();
  for (float t : {0.5f, 2.1f, 8.06f, 9.07f, 15.5f, 16.05f, 19.9f, 28.05f, 29.0f})
    draw_picture(display, FrameInput{t, Bands{}}, 1);
  set_grain_seed(seed);
}

int timeline_render(const DisplaySettings& display, FrameInput frame, int with_scenes) {
  draw_picture(display, frame, with_scenes);
  if (capture_frames) capture_frame(display);
  return frame.time >= SHOW_END_TIME ? 1 : 0;
}

uint32_t grain_seed_at_frame(int64_t frame) {
  RandomState random = {GRAIN_SEED_START};
  for (int64_t draw = 0; draw < GRAIN_DRAWS_PER_FRAME * frame; draw++) next_seed(&random);
  return random.seed;
}

uint32_t grain_seed() { return grain.seed; }

void set_grain_seed(uint32_t seed) { grain.seed = seed; }

FrameInput read_frame_input() {
  FrameInput frame;
  frame.time = demo_time();
  frame.bands = spectrum_update();
  return frame;
}

int timeline_frame(const DisplaySettings& display) { return timeline_render(display, read_frame_input(), 1); }
