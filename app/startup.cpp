// The fixed start-up order: dialog, windows, extensions, render targets, content, music.
// Leans on the modules it starts; every failure goes through their fatal messages.
#include "app/app.h"

#include "app/display_settings.h"
#include "app/errors.h"
#include "app/gl_window.h"
#include "platform/clock.h"

#include <GL/gl.h>

std::atomic<int> quit_requested{0};
int ignore_destroy = 0;
int loading_done = 0;
int stats_vc = 0;
int stats_pc = 0;
int pot_screen_width = 0;
int pot_screen_height = 0;

namespace {

constexpr int START_PAUSE_MS = 2000;

void clear_to_black() {
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

void app_startup() {
  fullscreen = 1;
  screen_width = 1024;
  screen_height = 768;
  if (!create_gl_window(fullscreen, 16, WINDOW_CAPTION, 0, 0, main_window_proc))
    fatal_error("Error occured while creating a window!");
  init_extensions();
}

void run_show() {
  clear_to_black();
  present_frame();
  sleep_ms(START_PAUSE_MS);
  loading_done += 1;
  clear_to_black();
  while (quit_requested.load() == 0) {
    PlatformMessage message;
    if (message_peek(&message)) {
      if (message.type == PM_QUIT) quit_requested += 1;
      message_dispatch(&message);
      continue;
    }
    stats_pc = 0;
    stats_vc = 0;
    clear_to_black();
    present_frame();
  }
}

void app_shutdown() { destroy_gl_window(); }

void present_frame() { gl_swap_buffers(demo_window); }
