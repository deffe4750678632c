// Start-up of the show for offline rendering, and the per-frame call into the timeline.
// Leans on app/ (window, engine set-up, aspect codes, quit latch), gl/gl_state.h, demo/ and audio/; it owns the
// render's display settings and hands them to the frames.
#include "renderer/offline_show.h"

#include "app/app.h"
#include "app/gl_window.h"
#include "app/setup_dialog.h"
#include "audio/music.h"
#include "core/data_folder.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "demo/timeline.h"
#include "geometry/draw_counts.h"
#include "gl/gl_state.h"
#include "gl/rasterizer.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "render/loading_bar.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The render's screen: a window of the render size, at the options' aspect.
DisplaySettings display;
// --no-scenes leaves the scenes out of every frame.
int draw_scenes = 1;
// The last frame's input, which its floor is drawn with.
FrameInput last_frame = {};
// The window got a close request: the render stops instead of ending as finished.
int window_closed = 0;

// A window manager may refuse a size; the frames would then not be what was asked for.
void check_drawable_size(int width, int height) {
  int viewport[4] = {0, 0, 0, 0};
  read_viewport(viewport);
  if (viewport[2] != width || viewport[3] != height)
    fatal_errorf("The render window came out %dx%d instead of %dx%d", viewport[2], viewport[3], width, height);
}

void open_window(const RenderOptions* options) {
  set_fatal_teardown(destroy_gl_window);
  display.fullscreen = 0;
  display.antialias = options->antialias;
  display.display_mode_index = -1;
  apply_aspect_code(&display, options->aspect_code);
  display.letterbox_scale = letterbox_for_aspect(display.aspect_ratio);
  if (!create_gl_window(&display, 16, WINDOW_CAPTION, 0, 0, main_window_proc))
    fatal_error("Error occured while creating a window!");
  // The first window takes the display mode's size; the demo window takes the render size.
  display.screen_width = options->width;
  display.screen_height = options->height;
  // A video's pixels are square: one wider than 16:9 gets side bands at 16:9.
  fit_picture_to_screen(&display, 1);
  init_extensions(&display);
  check_drawable_size(options->width, options->height);
}

}  // namespace

namespace {

// An empty variable (DISPLAY= in a script) names no display, as an unset one.
int env_given(const char* name) {
  const char* value = getenv(name);
  return value && *value;
}

}  // namespace

void choose_video_driver() {
  if (env_given("SDL_VIDEODRIVER") || env_given("DISPLAY") || env_given("WAYLAND_DISPLAY")) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

void offline_show_open(const RenderOptions* options) {
  open_window(options);
  engine_setup(display);
  // Nothing is presented while rendering offline, so the loading bar stays off.
  set_loading_done(1);
  timeline_setup(display);
  draw_scenes = !options->no_scenes;
  reset_gl_state(opaque_black);
  offline_music_open();
}

void offline_music_open() {
  sound_set_offline(1);
  // A short range of the track must not pay for decoding all of it.
  sound_set_decode_on_request(1);
  music_open(data_path("melodi3.ogg").c_str(), SHOW_BPM, 0, display.no_sound, music_stream_callback);
}

void offline_show_start_at(int64_t frame) { set_grain_seed(grain_seed_at_frame(frame)); }

const int16_t* offline_music_range(int64_t first, int64_t end, int64_t* music_samples) {
  return sound_stream_decode_range(music_sound_stream(), first, end, music_samples);
}

float offline_show_draw(int64_t sample) {
  PlatformMessage message;
  while (message_peek(&message)) {
    if (message.type == PM_QUIT) {
      quit_requested += 1;
      window_closed = 1;
    }
    message_dispatch(&message);
  }
  sound_stream_set_frame(music_sound_stream(), sample);
  clear_frame_stats();
  last_frame = read_frame_input();
  if (timeline_render(display, last_frame, draw_scenes)) quit_requested += 1;
  return last_frame.time;
}

// The spectrum is not updated again: the floor sees the same music as the frame it stands beside.
// The quit latch needs no care: the floor of the show's last frame only repeats its request.
void offline_show_draw_floor(float t) {
  uint32_t grain = grain_seed();
  FrameInput frame = last_frame;
  frame.time = t;
  if (timeline_render(display, frame, 0)) quit_requested += 1;
  set_grain_seed(grain);
}

void offline_show_finish() { finish_drawing(); }

void read_screen_rgb(int width, int height, uint8_t* rgb) {
  read_back_buffer_rgb(width, height, rgb);
}

int offline_show_ended() { return quit_requested.load() != 0; }

int offline_show_window_closed() { return window_closed; }

void offline_show_driver(char* text, size_t size) {
  char driver[200];
  gl_driver_text(driver, sizeof driver);
  snprintf(text, size, "%s quads, %s", fill_is_dear() ? "indexed" : "array", driver);
}

void offline_show_close() {
  music_close();
  destroy_gl_window();
}

void offline_music_close() { music_close(); }
