// Process entry in a web page: the setup page's choices come as options, and the browser owns the
// loop, calling one step a frame: the black frame's pause, then the frame loop's passes.
// Leans on app/app.h for the run and platform/main_loop.h for the browser's loop.
#include "app/app.h"

#include "app/gl_window.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "platform/clock.h"
#include "platform/main_loop.h"

namespace {

struct WebShell {
  DisplaySettings display;
  int music_started;
  double pause_end_ms;
};
WebShell shell = {};

// Every waiting message is handled, then one frame drawn: the browser calls again for the next.
void step() {
  if (!shell.music_started) {
    show_load_music(&shell.display);
    if (clock_ms() < shell.pause_end_ms) return;
    show_start_music(&shell.display);
    shell.music_started = 1;
  }
  while (quit_requested.load() == 0 && show_pass(shell.display)) {
  }
  if (quit_requested.load() == 0) return;
  main_loop_stop();
  app_shutdown();
  main_loop_report_end(0);
}

// A fatal error ends the run where it stands: the browser would otherwise call the next frame's
// step after the process's exit, which in a page only unwinds the stack.
void leave_page() {
  main_loop_stop();
  destroy_gl_window();
  main_loop_report_end(1);
}

}  // namespace

int main(int argc, char** argv) {
  app_startup(argc, argv, &shell.display);
  if (time_frames) time_frames = TIME_FRAMES_TO_NEXT;
  set_fatal_teardown(leave_page);
  show_prepare(shell.display);
  shell.pause_end_ms = clock_ms() + START_PAUSE_MS;
  main_loop_run(step);
  return 0;
}
