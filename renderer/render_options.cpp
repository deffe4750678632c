// Parsing and checking of the offline renderer's command line.
// Leans on core/option_values.h for the values and app/setup_dialog.h for the aspect names;
// every rejection names the argument at fault.
#include "renderer/render_options.h"

#include "app/setup_dialog.h"
#include "core/option_values.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int MIN_SIZE = 16;
constexpr int MAX_SIZE = 8192;
constexpr int MAX_FPS = 240;

const char USAGE[] =
    "usage: umbrafold-render --out PATH [options]\n"
    "Renders the show frame by frame at music time, without a display if need be.\n"
    "\n"
    "  --out PATH        show.mp4 or show.mkv (video with the music, needs ffmpeg),\n"
    "                    frames/%05d.png (one PNG per frame, numbered from 0), or /dev/null\n"
    "  --size WxH        picture size in pixels (default 1280x720; even for video)\n"
    "  --aspect A        monitor aspect 4:3, 16:10 or 16:9 (default 16:9); the picture is\n"
    "                    letterboxed to 16:9 inside it as on such a monitor\n"
    "  --fps N           frames per second of music time (default 60)\n"
    "  --from P          first moment, in patterns (default 0)\n"
    "  --to P            end moment, in patterns, not included (default: the end of the show)\n"
    "  --aa              4x multisampling\n"
    "  --stats           after the render, milliseconds per frame for each scene's time window\n"
    "  --no-scenes       leave the scenes out and keep the composition (tint, glow, grain,\n"
    "                    cards): what every frame pays whatever it shows\n"
    "  --floor           as --stats, and every frame is drawn a second time without the\n"
    "                    scenes: the table adds that floor and each window's times over it,\n"
    "                    both taken in the same minute whatever the machine's speed does\n"
    "  --quiet           no progress bar and no summary\n"
    "  --help            this text\n";

int ends_with(const char* text, const char* suffix) {
  size_t length = strlen(text), suffix_length = strlen(suffix);
  return length >= suffix_length && strcmp(text + length - suffix_length, suffix) == 0;
}

// Options that take a value; the flags are handled apart.
int apply_value(RenderOptions* options, const char* name, const char* value, char* error, size_t size) {
  int ok = 1;
  if (strcmp(name, "--size") == 0) ok = parse_size_option(value, MIN_SIZE, MAX_SIZE, &options->width, &options->height);
  else if (strcmp(name, "--aspect") == 0) ok = parse_aspect_name(value, &options->aspect_code);
  else if (strcmp(name, "--fps") == 0) ok = parse_int_option(value, 1, MAX_FPS, &options->fps);
  else if (strcmp(name, "--from") == 0) ok = parse_pattern_option(value, &options->from);
  else if (strcmp(name, "--to") == 0) ok = parse_pattern_option(value, &options->to);
  else if (strcmp(name, "--out") == 0) options->out = value;
  else {
    option_error(error, size, "unknown option %s", name);
    return 0;
  }
  if (!ok) option_error(error, size, "bad value for %s: '%s'", name, value);
  return ok;
}

int apply_flag(RenderOptions* options, const char* name) {
  if (strcmp(name, "--aa") == 0) options->antialias = 1;
  else if (strcmp(name, "--quiet") == 0) options->quiet = 1;
  else if (strcmp(name, "--stats") == 0) options->stats = 1;
  else if (strcmp(name, "--no-scenes") == 0) options->no_scenes = 1;
  else if (strcmp(name, "--floor") == 0) options->stats = options->floor = 1;
  else return 0;
  return 1;
}

int check_combination(RenderOptions* options, char* error, size_t size) {
  if (!options->out || !*options->out) {
    option_error(error, size, "--out is required");
    return 0;
  }
  options->out_kind = output_kind_for(options->out, error, size);
  if (options->out_kind < 0) return 0;
  if (options->to != RENDER_TO_SHOW_END && options->to <= options->from) {
    option_error(error, size, "--to must be later than --from");
    return 0;
  }
  if (options->floor && options->no_scenes) {
    option_error(error, size, "--floor compares the scenes with --no-scenes; give one of them");
    return 0;
  }
  if (options->out_kind == OUTPUT_VIDEO && (options->width % 2 || options->height % 2)) {
    option_error(error, size, "video needs an even width and height, not %dx%d", options->width, options->height);
    return 0;
  }
  return 1;
}

}  // namespace

int parse_render_options(int argc, char** argv, RenderOptions* options, char* error, size_t error_size) {
  *options =
      RenderOptions{1280, 720, ASPECT_CODE_16_9, 60, 0.0, RENDER_TO_SHOW_END, 0, 0, 0, nullptr, OUTPUT_NULL, 0, 0};
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) return PARSE_HELP;
    if (apply_flag(options, arg)) continue;
    if (strncmp(arg, "--", 2) != 0) {
      option_error(error, error_size, "unexpected argument '%s'", arg);
      return PARSE_ERROR;
    }
    char name[32];
    const char* value = nullptr;
    if (!option_value(argc, argv, &i, name, sizeof name, &value, error, error_size)) return PARSE_ERROR;
    if (!apply_value(options, name, value, error, error_size)) return PARSE_ERROR;
  }
  return check_combination(options, error, error_size) ? PARSE_OK : PARSE_ERROR;
}

const char* render_usage() { return USAGE; }

int output_kind_for(const char* path, char* error, size_t error_size) {
  if (strcmp(path, "/dev/null") == 0) return OUTPUT_NULL;
  if (ends_with(path, ".mp4") || ends_with(path, ".mkv")) return OUTPUT_VIDEO;
  if (ends_with(path, ".png")) {
    if (png_pattern_valid(path)) return OUTPUT_PNG;
    option_error(error, error_size, "a PNG output needs one frame-number conversion such as %%05d, and no other: '%s'",
              path);
    return -1;
  }
  option_error(error, error_size, "--out must end in .mp4, .mkv or .png, or be /dev/null: '%s'", path);
  return -1;
}

int png_pattern_valid(const char* pattern) {
  int conversions = 0;
  for (const char* p = pattern; *p; p++) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      p++;
      continue;
    }
    p++;
    if (*p == '0') p++;
    for (int digits = 0; *p >= '0' && *p <= '9'; p++)
      if (++digits > 2) return 0;
    if (*p != 'd' && *p != 'i' && *p != 'u') return 0;
    conversions++;
  }
  return conversions == 1;
}
