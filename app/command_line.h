// The demo's command line: its options, the usage text and the version line.
// Leans on core/option_values.h and platform/video.h's context kinds; parsing is a pure function, the start-up applies the result.
#pragma once

#include <cstddef>

enum CommandLineAction { COMMAND_RUN, COMMAND_HELP, COMMAND_VERSION, COMMAND_ERROR };
enum ModeOption { MODE_OPTION_NONE, MODE_OPTION_SIZE, MODE_OPTION_DESKTOP };
constexpr int OPTION_NOT_GIVEN = -1;
// The status of a run ended by a bad command line, as for any command-line tool.
constexpr int EXIT_USAGE = 2;

struct CommandLine {
  int fullscreen;   // OPTION_NOT_GIVEN, 0 (--windowed) or 1 (--fullscreen)
  int mode;         // ModeOption
  int mode_width;   // with MODE_OPTION_SIZE
  int mode_height;
  int aspect_code;  // OPTION_NOT_GIVEN or the dialog's aspect code (0 = 4:3, 1 = 16:10, 2 = 16:9)
  int loop;         // 1 when given; not given is the dialog's default, off
  int antialias;
  int no_dialog;
  int no_sound;
  double from;      // first moment of the show in patterns; 0 when not given
  int no_vsync;     // 1: frames are not held for the display's vertical blank
  int gl_kind;      // GlContextKind of platform/video.h; GL_CONTEXT_BEST when not given
  int stats;        // 1: the frame-time table per scene window when the show ends
};

// Fills line from argv (argv[0] is the program); on COMMAND_ERROR the reason is in error (one line).
int parse_command_line(int argc, char** argv, CommandLine* line, char* error, size_t error_size);
const char* command_usage();
const char* version_line();
