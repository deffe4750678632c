// The offline renderer's command line: what to render, at which size and rate, and where to.
// Leans on the C library and platform/video.h's names of GL context kinds; knows nothing of the show.
#pragma once

#include <cstddef>

enum OutputKind { OUTPUT_NULL, OUTPUT_PNG, OUTPUT_VIDEO };

// Aspect codes of the setup dialog: 0 = 4:3, 1 = 16:10, 2 = 16:9.
constexpr int ASPECT_CODE_16_9 = 2;
// A range's bound: a moment in patterns or seconds, a frame number on the show's grid, or (for
// its end) the show's own end.
enum BoundUnit { BOUND_PATTERN, BOUND_SECOND, BOUND_FRAME, BOUND_SHOW_END };
struct RangeBound {
  int unit;      // BoundUnit
  double value;  // patterns, seconds or a whole frame number
};

constexpr int MAX_CHUNKS = 100000;

struct RenderOptions {
  int width;
  int height;
  int aspect_code;
  int fps;
  RangeBound from;
  RangeBound to;   // exclusive; BOUND_SHOW_END renders until the show quits
  int chunk_index;  // --chunk K/N: the K-th (from 1) of N equal shares of the range; N = 0 for all
  int chunk_count;
  int antialias;
  int quiet;
  int stats;
  const char* out;
  int out_kind;
  int no_scenes;  // the composition alone, to measure what every frame pays
  int floor;      // --stats, and each frame drawn again without the scenes beside it
  int piece;      // a lossless piece for --join: FFV1 in Matroska without the music
  int progress_lines;  // progress as plain lines for scripts instead of the bar
  int print_frames;    // print the range's grid frames and stop
  int join_count;      // --join: the pieces to put together into --out
  char** join;
  int join_mixed;      // --join-mixed: join pieces drawn by different GL drivers knowingly
  const char* check_piece;  // --check-piece: whether this file is the whole piece these options make
  int gl_kind;              // GlContextKind of platform/video.h; GL_CONTEXT_BEST when not given
};

enum ParseResult { PARSE_OK, PARSE_HELP, PARSE_VERSION, PARSE_ERROR };

// Fills options from argv; on PARSE_ERROR the reason is in error (one line, no newline).
int parse_render_options(int argc, char** argv, RenderOptions* options, char* error, size_t error_size);
const char* render_usage();
const char* render_version_line();
// The range as the command line gave it, for messages: "from pattern 20 to the show's end".
void describe_range(const RenderOptions* options, char* text, size_t size);

// What kind of output a path asks for; -1 with the reason when it is none of them.
int output_kind_for(const char* path, char* error, size_t error_size);
// A frame-file pattern holds exactly one integer conversion (%d, %i or %u with an optional 0 flag
// and a width of at most two digits) and no other conversion; "%%" stands for a percent sign.
int png_pattern_valid(const char* pattern);
