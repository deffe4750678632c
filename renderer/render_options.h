// The offline renderer's command line: what to render, at which size and rate, and where to.
// Leans on the C library only; knows nothing of GL or the show.
#pragma once

#include <cstddef>

enum OutputKind { OUTPUT_NULL, OUTPUT_PNG, OUTPUT_VIDEO };

// Aspect codes of the setup dialog: 0 = 4:3, 1 = 16:10, 2 = 16:9.
constexpr int ASPECT_CODE_16_9 = 2;
// The end of the show in patterns; a --to beyond it changes nothing.
constexpr double RENDER_TO_SHOW_END = -1.0;

struct RenderOptions {
  int width;
  int height;
  int aspect_code;
  int fps;
  double from;  // patterns
  double to;    // patterns, exclusive; RENDER_TO_SHOW_END renders until the show quits
  int antialias;
  int quiet;
  int stats;
  const char* out;
  int out_kind;
  int no_scenes;  // the composition alone, to measure what every frame pays
  int floor;      // --stats, and each frame drawn again without the scenes beside it
};

enum ParseResult { PARSE_OK, PARSE_HELP, PARSE_ERROR };

// Fills options from argv; on PARSE_ERROR the reason is in error (one line, no newline).
int parse_render_options(int argc, char** argv, RenderOptions* options, char* error, size_t error_size);
const char* render_usage();

// What kind of output a path asks for; -1 with the reason when it is none of them.
int output_kind_for(const char* path, char* error, size_t error_size);
// A frame-file pattern holds exactly one integer conversion (%d, %i or %u with an optional 0 flag
// and a width of at most two digits) and no other conversion; "%%" stands for a percent sign.
int png_pattern_valid(const char* pattern);
