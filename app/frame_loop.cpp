// The show's run: content, the black frame and start pause, the music, the frame loop, shutdown.
// Leans on the timeline for each frame and on the platform message queue between frames.
#include "app/app.h"

#include "app/gl_window.h"
#include "audio/music.h"
#include "core/data_folder.h"
#include "core/display_settings.h"
#include "core/scratch_pool.h"
#include "geometry/draw_counts.h"
#include "demo/flight_path.h"
#include "demo/timeline.h"
#include "gl/gl_state.h"
#include "gl/render_state.h"
#include "render/loading_bar.h"
#include "platform/clock.h"
#include "platform/quit_signals.h"
#include "tools/path_recording.h"
#include "tools/frame_times.h"
#include "tools/stats_overlay.h"

#include <cassert>

namespace {

// The frame before, for frames timed to the next one's start.
struct TimedFrame {
  float demo_time;
  double start_ms;
};
TimedFrame previous_frame = {0, -1};

void time_frame(float frame_time, double frame_start_ms) {
  if (time_frames == TIME_FRAMES_TO_NEXT) {
    if (previous_frame.start_ms >= 0)
      stats_record(FrameTiming{previous_frame.demo_time, frame_start_ms - previous_frame.start_ms, 0, 0, 0});
    previous_frame = {frame_time, frame_start_ms};
    return;
  }
  // Finished by the driver before the clock stops, as the offline renderer times its frames: the
  // time is the whole drawing, not only the handing of calls to the driver.
  finish_drawing();
  stats_record(FrameTiming{frame_time, clock_ms() - frame_start_ms, 0, 0, 0});
}

void draw_frame(const DisplaySettings& display) {
  double frame_start_ms = clock_ms();
  float frame_time = demo_time();
  clear_frame_stats();
  if (timeline_frame(display)) quit_requested += 1;
  // Every user of the scratch pool releases its mark before it returns.
  assert(scratch_in_use() == 0);
  if (show_stats) stats_overlay(display, frame_stats(), frame_start_ms, demo_time());
  if (show_glyph_overlay) text_overlay(display);
  if (time_frames) time_frame(frame_time, frame_start_ms);
  present_frame();
}

}  // namespace

void show_prepare(const DisplaySettings& display) {
  timeline_setup(display);
  if (record_path_build) start_path_recording(&flight_pos[0], &flight_z[0]);
  reset_gl_state(opaque_black);
  present_frame();
}

void show_load_music(DisplaySettings* display) {
  if (music_sound_stream()) return;
  display->no_sound = music_load(data_path(CONTENT_MARK).c_str(), SHOW_BPM, display->loop_music, display->no_sound,
                                 music_stream_callback);
}

void show_start_music(DisplaySettings* display) {
  set_loading_done(1);
  reset_gl_state(opaque_black);
  show_load_music(display);
  music_play();
  if (start_pattern > 0.0f) music_seek(start_pattern);
}

int show_pass(const DisplaySettings& display) {
  // Ctrl+C or SIGTERM quits as the window system's quit message does.
  if (quit_signal_received()) quit_requested += 1;
  PlatformMessage message;
  if (message_peek(&message)) {
    if (message.type == PM_QUIT) quit_requested += 1;
    message_dispatch(&message);
    return 1;
  }
  draw_frame(display);
  return 0;
}

void run_show(DisplaySettings* display) {
  show_prepare(*display);
  // Ctrl+C or SIGTERM during loading or the pause: no music is started, shutdown follows.
  if (wait_unless_quit(START_PAUSE_MS)) return;
  show_start_music(display);
  while (quit_requested.load() == 0) show_pass(*display);
}

void app_shutdown() {
  if (time_frames) stats_print(stdout);
  if (record_path_build) stop_path_recording();
  music_close();
  destroy_gl_window();
}

void present_frame() {
  flush_drawing();
  gl_swap_buffers(demo_window);
}
