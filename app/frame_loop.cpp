// The show's run: content, the black frame and start pause, the music, the frame loop, shutdown.
// Leans on the timeline for each frame and on the platform message queue between frames.
#include "app/app.h"

#include "app/display_settings.h"
#include "app/gl_window.h"
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/clock.h"

#include <GL/gl.h>

namespace {

constexpr int START_PAUSE_MS = 2000;

void clear_to_black() {
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

void run_show() {
  clear_to_black();
  present_frame();
  sleep_ms(START_PAUSE_MS);
  loading_done += 1;
  clear_to_black();
  music_open("data/melodi3.ogg", music_bpm, loop_music);
  while (quit_requested.load() == 0) {
    PlatformMessage message;
    if (message_peek(&message)) {
      if (message.type == PM_QUIT) quit_requested += 1;
      message_dispatch(&message);
      continue;
    }
    stats_pc = 0;
    stats_vc = 0;
    demo_time();
    spectrum_update();
    clear_to_black();
    present_frame();
  }
}

void app_shutdown() {
  music_close();
  destroy_gl_window();
}

void present_frame() { gl_swap_buffers(demo_window); }
