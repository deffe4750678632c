// The fixed start-up order up to the demo window: command line, content folder, dialog, windows,
// extensions, engine set-up.
// Leans on the modules it starts; every failure goes through their fatal messages.
#include "app/app.h"

#include "app/command_line.h"
#include "app/gl_window.h"
#include "app/setup_dialog.h"
#include "core/data_folder.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "platform/quit_signals.h"
#include "gl/gl_state.h"
#include "gl/render_target.h"
#include "texture/texture_create.h"
#include "tools/stats_overlay.h"

#include <cstdio>
#include <cstdlib>

int ignore_destroy = 0;
float start_pattern = 0.0f;
int time_frames = 0;

namespace {

// --help and --version answer and end the program; a bad command line ends it with the usage.
CommandLine read_command_line(int argc, char** argv) {
  CommandLine line;
  char error[256];
  switch (parse_command_line(argc, argv, &line, error, sizeof error)) {
    case COMMAND_HELP: fputs(command_usage(), stdout); exit(0);
    case COMMAND_VERSION: fputs(version_line(), stdout); exit(0);
    case COMMAND_ERROR: fprintf(stderr, "umbrafold: %s\n%s", error, command_usage()); exit(EXIT_USAGE);
  }
  return line;
}

}  // namespace

void engine_setup(const DisplaySettings& display) {
  init_render_targets(display);
  check_framebuffer_alpha();
  overlay_init();
  init_white_texture();
}

void app_startup(int argc, char** argv, DisplaySettings* display) {
  // Before the window system starts: Ctrl+C and SIGTERM must reach the dialog, the boxes and
  // the show, which all leave through their normal ends.
  quit_signals_install();
  set_fatal_teardown(destroy_gl_window);
  CommandLine line = read_command_line(argc, argv);
  display->no_sound = line.no_sound;
  vsync_wanted = !line.no_vsync;
  start_pattern = static_cast<float>(line.from);
  time_frames = line.stats ? TIME_FRAMES_FINISHED : 0;
  gl_context_choose(line.gl_kind);
  // A missing content folder is said before anyone picks settings for a show that cannot start.
  find_data_folder();
  // Leaving the dialog any way but Run ends the program before any window exists.
  if (!run_setup_dialog(&line, display)) exit(0);
  if (!create_gl_window(display, 16, WINDOW_CAPTION, 0, 0, main_window_proc))
    fatal_error("Error occured while creating a window!");
  // The desktop's own mode and a window show square pixels; a switched mode is stretched over the
  // monitor's panel as the chosen aspect says.
  fit_picture_to_screen(display, !display->fullscreen || display->display_mode_index == DESKTOP_MODE_INDEX);
  init_extensions(display);
  engine_setup(*display);
}

