// Parsing and checking of the offline renderer's command line.
// Leans on core/option_values.h for the values, app/setup_dialog.h for the aspect names and
// platform/video.h for the GL context kinds; every rejection names the argument at fault.
#include "renderer/render_options.h"

#include "app/setup_dialog.h"
#include "core/option_values.h"
#include "platform/video.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int MIN_SIZE = 16;
constexpr int MAX_SIZE = 8192;
constexpr int MAX_FPS = 240;
// A billion fits a 32-bit int and is exact as a double, the type in which RangeBound keeps a frame
// number.
constexpr int MAX_FRAME = 1000000000;

const char USAGE[] =
    "usage: umbrafold-render --out PATH [options]\n"
    "       umbrafold-render --join PIECE... --out VIDEO\n"
    "       umbrafold-render [options] --check-piece PIECE\n"
    "Renders the show frame by frame at music time, without a display if need be.\n"
    "Frame n shows the moment n / fps seconds from the show's start, whatever the range.\n"
    "\n"
    "  --out PATH        show.mp4 or show.mkv (video with the music, needs ffmpeg),\n"
    "                    frames/%05d.png (one PNG per frame, numbered on the show's grid),\n"
    "                    or /dev/null\n"
    "  --size WxH        picture size in pixels (default 1280x720; even for video)\n"
    "  --aspect A        monitor aspect 4:3, 16:10 or 16:9 (default 16:9); the picture is\n"
    "                    letterboxed to 16:9 inside it as on such a monitor; a size wider than\n"
    "                    16:9 with 16:9 gets the picture at full height between side bands\n"
    "  --fps N           frames per second of music time (default 60)\n"
    "  --from T          first moment, in patterns (20) or seconds (90.5s); default 0\n"
    "  --to T            end moment, not included, in patterns or seconds (default: the end\n"
    "                    of the show)\n"
    "  --frames A-B      frames A to B of the show's grid, B not included (A- runs to the end)\n"
    "  --chunk K/N       only the K-th of N equal shares of the range, cut between frames\n"
    "  --piece           a piece for --join: lossless FFV1 video in a .mkv, without music\n"
    "  --join PIECE...   puts pieces together into the video --out: their frames in order and\n"
    "                    the music of their whole range encoded once, as one render gives it\n"
    "  --join-mixed      join pieces drawn by different GL drivers all the same (their\n"
    "                    pictures differ a little, so the video is not one render's)\n"
    "  --check-piece PIECE  exit 0 when PIECE is whole and is the piece these options make\n"
    "                    (its frames, rate, size and look), 1 with the reason otherwise\n"
    "  --aa              4x multisampling\n"
    "  --gl KIND         the kind of OpenGL context: core (3.3 core profile), es (OpenGL ES\n"
    "                    3.0) or compat (compatibility profile); the render fails with a message\n"
    "                    when the display cannot make it. Default: the best the display offers;\n"
    "                    --stats names the driver and its version, which says the kind\n"
    "  --stats           after the render, milliseconds per frame for each scene's time window\n"
    "  --no-scenes       leave the scenes out and keep the composition (tint, glow, grain,\n"
    "                    cards): what every frame pays whatever it shows\n"
    "  --floor           as --stats, and every frame is drawn a second time without the\n"
    "                    scenes: the table adds that floor and each window's times over it,\n"
    "                    both taken in the same minute whatever the machine's speed does\n"
    "  --print-frames    print the range's first frame and its end on the grid, and stop\n"
    "  --progress-lines  progress as lines \"frames DONE of TOTAL\" about once a second, for\n"
    "                    scripts, instead of the bar\n"
    "  --quiet           no progress bar and no summary\n"
    "A quit signal (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) stops a render or a join before its next\n"
    "frame, removes the incomplete output and exits with 128 plus the signal's number; closing\n"
    "the render window does the same with exit status 1.\n"
    "  --version         the version\n"
    "  --help            this text\n";

// A new flag needs its name here and its own branch in apply_flag, whose last else takes whatever
// is left as --progress-lines.
const char* const FLAGS[] = {"--aa",    "--quiet",        "--stats",        "--no-scenes", "--floor",
                             "--piece", "--print-frames", "--progress-lines", "--join-mixed"};
// Like FLAGS, this list goes with a chain of branches: apply_value stores the value of a name it
// has no branch for as --out.
const char* const VALUED[] = {"--size",  "--aspect", "--fps", "--from",        "--to",
                              "--frames", "--chunk",  "--out", "--check-piece", "--gl"};
// What a join may be given besides its pieces: the rest comes from the pieces' labels.
const char* const JOIN_OPTIONS[] = {"--out", "--quiet", "--progress-lines", "--join-mixed"};

template <size_t N>
int listed(const char* const (&names)[N], const char* name) {
  for (const char* known : names)
    if (strcmp(known, name) == 0) return 1;
  return 0;
}

// The length comparison comes first, so the pointer into text cannot start before its beginning
// when text is shorter than the suffix.
int ends_with(const char* text, const char* suffix) {
  size_t length = strlen(text), suffix_length = strlen(suffix);
  return length >= suffix_length && strcmp(text + length - suffix_length, suffix) == 0;
}

// "12.5s" is a moment in seconds, anything else one in patterns.
int parse_bound(const char* text, RangeBound* bound) {
  size_t length = strlen(text);
  char number[64];
  int seconds = length > 0 && text[length - 1] == 's';
  // Text of 64 characters or more is refused here, so the copy below is whole and a cut number
  // cannot pass for the one given.
  if (length >= sizeof number) return 0;
  // The precision drops the unit letter: "90.5s" copies 4 characters and becomes 90.5 seconds,
  // while "20" is copied whole and becomes pattern 20.
  snprintf(number, sizeof number, "%.*s", static_cast<int>(seconds ? length - 1 : length), text);
  double value;
  if (!parse_pattern_option(number, &value)) return 0;
  *bound = RangeBound{seconds ? BOUND_SECOND : BOUND_PATTERN, value};
  return 1;
}

// "A-B" or "A-" (to the show's end): two whole numbers split at the separator, or one.
int parse_pair(const char* text, char separator, int low, int high, int* first, int* second, int second_optional) {
  // The split is made in a copy because the separator is overwritten with a terminator, and the
  // argument must stay whole for the error message of apply_value.
  char buffer[64];
  if (strlen(text) >= sizeof buffer) return 0;
  snprintf(buffer, sizeof buffer, "%s", text);
  char* split = strchr(buffer, separator);
  if (!split) return 0;
  *split = 0;
  if (!parse_int_option(buffer, low, high, first)) return 0;
  // With "100-" nothing follows the separator, so first is 100 and second is -1. The caller that
  // allows this passes 0 as the low bound, which keeps -1 free to mean an open end.
  if (second_optional && !split[1]) {
    *second = -1;
    return 1;
  }
  return parse_int_option(split + 1, low, high, second);
}

int parse_frames(const char* text, RenderOptions* options) {
  int first, end;
  // The end is exclusive, so "10-10" would hold no frame and is refused, as is "10-5". "10-"
  // passes because its end is -1, which becomes BOUND_SHOW_END below.
  if (!parse_pair(text, '-', 0, MAX_FRAME, &first, &end, 1) || (end >= 0 && end <= first)) return 0;
  options->from = RangeBound{BOUND_FRAME, static_cast<double>(first)};
  options->to = end < 0 ? RangeBound{BOUND_SHOW_END, 0} : RangeBound{BOUND_FRAME, static_cast<double>(end)};
  return 1;
}

int parse_chunk(const char* text, RenderOptions* options) {
  int index, count;
  // Both numbers start at 1, which leaves a chunk_count of 0 to mean that no chunk was asked for.
  // "3/8" is accepted, "9/8" is not.
  if (!parse_pair(text, '/', 1, MAX_CHUNKS, &index, &count, 0) || index > count) return 0;
  options->chunk_index = index;
  options->chunk_count = count;
  return 1;
}

// Options that take a value; the flags are handled apart.
int apply_value(RenderOptions* options, const char* name, const char* value, char* error, size_t size) {
  // Stays 1 for --out and --check-piece, whose text is stored without a check here;
  // check_combination looks at the output path once all options are known. Both keep the pointer
  // rather than a copy, so the text must outlive options.
  int ok = 1;
  if (strcmp(name, "--size") == 0) ok = parse_size_option(value, MIN_SIZE, MAX_SIZE, &options->width, &options->height);
  else if (strcmp(name, "--aspect") == 0) ok = parse_aspect_name(value, &options->aspect_code);
  else if (strcmp(name, "--fps") == 0) ok = parse_int_option(value, 1, MAX_FPS, &options->fps);
  else if (strcmp(name, "--from") == 0) ok = parse_bound(value, &options->from);
  else if (strcmp(name, "--to") == 0) ok = parse_bound(value, &options->to);
  else if (strcmp(name, "--frames") == 0) ok = parse_frames(value, options);
  else if (strcmp(name, "--chunk") == 0) ok = parse_chunk(value, options);
  else if (strcmp(name, "--check-piece") == 0) options->check_piece = value;
  else if (strcmp(name, "--gl") == 0) ok = gl_context_kind_from_name(value, &options->gl_kind);
  else options->out = value;
  if (!ok) option_error(error, size, "bad value for %s: '%s'", name, value);
  return ok;
}

void apply_flag(RenderOptions* options, const char* name) {
  if (strcmp(name, "--aa") == 0) options->antialias = 1;
  else if (strcmp(name, "--quiet") == 0) options->quiet = 1;
  else if (strcmp(name, "--stats") == 0) options->stats = 1;
  else if (strcmp(name, "--no-scenes") == 0) options->no_scenes = 1;
  else if (strcmp(name, "--floor") == 0) options->stats = options->floor = 1;
  else if (strcmp(name, "--piece") == 0) options->piece = 1;
  else if (strcmp(name, "--print-frames") == 0) options->print_frames = 1;
  else if (strcmp(name, "--join-mixed") == 0) options->join_mixed = 1;
  else options->progress_lines = 1;
}

// Same units compare as they stand; across units only the frames they name can tell.
int bounds_in_order(const RangeBound& from, const RangeBound& to) {
  // From pattern 20 to pattern 20 is refused as empty. From pattern 20 to 90.5s passes here, since
  // the two numbers cannot be compared without the show's timing.
  return to.unit == BOUND_SHOW_END || to.unit != from.unit || to.value > from.value;
}

int check_join(RenderOptions* options, char* error, size_t size) {
  if (options->out_kind != OUTPUT_VIDEO) {
    option_error(error, size, "--join makes a video: --out must end in .mp4 or .mkv, not '%s'", options->out);
    return 0;
  }
  return 1;
}

// Runs after the whole command line is read, since options may come in any order. The order of the
// checks matters: the later ones rely on out being set and on out_kind having been worked out from
// it.
int check_combination(RenderOptions* options, char* error, size_t size) {
  if (options->join_mixed && options->join_count == 0) {
    option_error(error, size, "--join-mixed goes with --join");
    return 0;
  }
  if (options->check_piece && (options->out || options->join_count > 0 || options->print_frames)) {
    option_error(error, size, "--check-piece takes the render's options without --out, --join or --print-frames");
    return 0;
  }
  // Neither of these modes writes an output, so they leave before --out is required, and out_kind
  // keeps the OUTPUT_NULL set at the start of parsing.
  if (options->print_frames || options->check_piece) return 1;
  if (!options->out || !*options->out) {
    option_error(error, size, "--out is required");
    return 0;
  }
  options->out_kind = output_kind_for(options->out, error, size);
  if (options->out_kind < 0) return 0;
  // A join skips the range and size checks below because parse_render_options has already refused
  // those options beside --join; only the defaults would be tested.
  if (options->join_count > 0) return check_join(options, error, size);
  if (!bounds_in_order(options->from, options->to)) {
    option_error(error, size, "--to must be later than --from");
    return 0;
  }
  if (options->floor && options->no_scenes) {
    option_error(error, size, "--floor compares the scenes with --no-scenes; give one of them");
    return 0;
  }
  // OUTPUT_VIDEO covers .mp4 as well, so out_kind cannot tell whether a piece has the right
  // container and the ending is tested itself.
  if (options->piece && !ends_with(options->out, ".mkv")) {
    option_error(error, size, "--piece writes a .mkv file, not '%s'", options->out);
    return 0;
  }
  // 1280x720 passes and 1281x720 does not. PNG and null outputs may have odd sizes.
  if (options->out_kind == OUTPUT_VIDEO && (options->width % 2 || options->height % 2)) {
    option_error(error, size, "video needs an even width and height, not %dx%d", options->width, options->height);
    return 0;
  }
  return 1;
}

// The pieces of --join: every argument up to the next option.
int take_pieces(int argc, char** argv, int* index, RenderOptions* options, char* error, size_t size) {
  if (options->join_count > 0) {
    option_error(error, size, "--join is given twice");
    return 0;
  }
  // On entry the index stands on --join, and it is left on the last piece so that the caller's
  // loop steps to the next option. With --join at 3 and two pieces after it, first is 4, the index
  // ends at 5 and the count is 5 + 1 - 4 = 2.
  int first = *index + 1;
  while (*index + 1 < argc && strncmp(argv[*index + 1], "--", 2) != 0) ++*index;
  // Points into argv itself without copying, so argv must stay in place as long as the options are
  // used.
  options->join = argv + first;
  options->join_count = *index + 1 - first;
  if (options->join_count == 0) option_error(error, size, "--join needs the pieces to put together");
  return options->join_count > 0;
}

}  // namespace

// Sets the defaults, then applies the arguments from left to right, stopping at the first bad one.
// Rules between options wait until the loop has ended, because an earlier option may conflict with
// a later one.
int parse_render_options(int argc, char** argv, RenderOptions* options, char* error, size_t error_size) {
  *options = RenderOptions{};
  options->width = 1280;
  options->height = 720;
  options->aspect_code = ASPECT_CODE_16_9;
  options->fps = 60;
  options->from = RangeBound{BOUND_PATTERN, 0.0};
  options->to = RangeBound{BOUND_SHOW_END, 0.0};
  options->out_kind = OUTPUT_NULL;
  options->gl_kind = GL_CONTEXT_BEST;
  int moments = 0, frames = 0, render_only = 0;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    // Returns at once, so mistakes after --help go unreported, while one before it is reported
    // instead. "-h" has to be tested here, as the check for two dashes below would refuse it.
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) return PARSE_HELP;
    if (strcmp(arg, "--version") == 0) return PARSE_VERSION;
    if (strncmp(arg, "--", 2) != 0) {
      option_error(error, error_size, "unexpected argument '%s'", arg);
      return PARSE_ERROR;
    }
    // Cuts "--fps=30" to "--fps". A name too long for the buffer is shortened, but still matches
    // no option, since the known names are all much shorter.
    char name[32];
    snprintf(name, sizeof name, "%.*s", static_cast<int>(strcspn(arg, "=")), arg);
    // --help=x and --version=x are flags given a value, not unknown options.
    int flag = listed(FLAGS, name) || strcmp(name, "--help") == 0 || strcmp(name, "--version") == 0;
    // An unknown name must not swallow the argument after it as its value.
    if (!flag && !listed(VALUED, name) && strcmp(name, "--join") != 0) {
      // Prints from arg instead of name, so an overlong option is shown in full up to its equals
      // sign.
      option_error(error, error_size, "unknown option %.*s", static_cast<int>(strcspn(arg, "=")), arg);
      return PARSE_ERROR;
    }
    if ((flag || strcmp(name, "--join") == 0) && strchr(arg, '=')) {
      option_error(error, error_size, "%s takes no value", name);
      return PARSE_ERROR;
    }
    // Counts the options that a join cannot take. The verdict falls after the loop because --size,
    // for instance, may stand before --join.
    render_only += !listed(JOIN_OPTIONS, name) && strcmp(name, "--join") != 0;
    moments += strcmp(name, "--from") == 0 || strcmp(name, "--to") == 0;
    frames += strcmp(name, "--frames") == 0;
    if (strcmp(name, "--join") == 0) {
      if (!take_pieces(argc, argv, &i, options, error, error_size)) return PARSE_ERROR;
      continue;
    }
    if (flag) {
      apply_flag(options, name);
      continue;
    }
    const char* value = nullptr;
    if (!option_value(argc, argv, &i, name, sizeof name, &value, error, error_size)) return PARSE_ERROR;
    if (!apply_value(options, name, value, error, error_size)) return PARSE_ERROR;
  }
  // Both forms fill the same from and to, so together the later would overwrite the earlier:
  // "--frames 10-20 --to 5s" would start at a frame and end at a second.
  if (moments && frames) {
    option_error(error, error_size, "give the range as --frames or as --from and --to, not both");
    return PARSE_ERROR;
  }
  if (options->join_count > 0 && render_only) {
    option_error(error, error_size, "--join takes the size, rate and range from its pieces: give it only --out, "
                                    "--quiet, --progress-lines or --join-mixed");
    return PARSE_ERROR;
  }
  return check_combination(options, error, error_size) ? PARSE_OK : PARSE_ERROR;
}

const char* render_usage() { return USAGE; }

// The pieces are joined at compile time, so UMBRAFOLD_VERSION must be a macro that expands to a
// string literal.
const char* render_version_line() { return "umbrafold-render " UMBRAFOLD_VERSION "\n"; }

namespace {

// %g writes 20 as "20" and 90.5 as "90.5". Frame numbers use %.0f because %g keeps six digits and
// would show 1234567 as 1.23457e+06.
int describe_bound(const RangeBound& bound, char* text, size_t size) {
  switch (bound.unit) {
    case BOUND_PATTERN: return snprintf(text, size, "pattern %g", bound.value);
    case BOUND_SECOND: return snprintf(text, size, "%gs", bound.value);
    case BOUND_FRAME: return snprintf(text, size, "frame %.0f", bound.value);
    default: return snprintf(text, size, "the show's end");
  }
}

}  // namespace

void describe_range(const RenderOptions* options, char* text, size_t size) {
  char from[64], to[64], chunk[64] = "";
  describe_bound(options->from, from, sizeof from);
  describe_bound(options->to, to, sizeof to);
  // Without --chunk the text stays empty and the sentence starts at "the range". With 3/8 from
  // pattern 20 it reads "chunk 3/8 of the range from pattern 20 to the show's end".
  if (options->chunk_count > 0)
    snprintf(chunk, sizeof chunk, "chunk %d/%d of ", options->chunk_index, options->chunk_count);
  snprintf(text, size, "%sthe range from %s to %s", chunk, from, to);
}

// The kind comes from the path's text alone; the file system is not touched. OutputKind starts at
// 0, so -1 cannot be mistaken for a kind.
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

// Decides whether format_frame_path may use the text as a printf format with a single int. In
// "frames/%05d.png" the scan skips the 0, counts the digit 5, accepts the d and ends with one
// conversion.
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
    // The flag's zero is already passed, so "%05d" counts one digit, and "%123d" is refused at its
    // third.
    for (int digits = 0; *p >= '0' && *p <= '9'; p++)
      if (++digits > 2) return 0;
    // Length modifiers fail here too, so "%lld" is refused, in keeping with the int that is
    // passed. A lone percent sign at the end leaves p on the terminator, which also fails, so the
    // loop cannot step past it.
    if (*p != 'd' && *p != 'i' && *p != 'u') return 0;
    conversions++;
  }
  // With no conversion, all frames would get the same file name; with two, snprintf would read an
  // argument that was not given.
  return conversions == 1;
}
