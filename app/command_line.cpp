// Parsing of the demo's command line: flags, valued options and their checks, usage and version.
// Leans on core/option_values.h for the values, app/setup_dialog.h for the aspect names and
// platform/video.h for the GL context kinds.
#include "app/command_line.h"

#include "app/setup_dialog.h"
#include "core/option_values.h"
#include "demo/timeline.h"
#include "platform/video.h"

#include <cstdio>
#include <cstring>

namespace {

// A mode's sides as the dialog could ever list them, checked against the real list later.
constexpr int MODE_SIDE_MIN = 1;
constexpr int MODE_SIDE_MAX = 65535;

// The 38 under --from is typed by hand, while parse_from tests against SHOW_END_TIME, so a change
// in the show's length needs an edit here too.
const char USAGE[] =
    "usage: umbrafold [options]\n"
    "Plays the show. Without options the setup dialog comes first; options given with it preset\n"
    "its choices, and --no-dialog starts at once with them and the dialog's defaults for the rest.\n"
    "\n"
    "  --windowed        play in a window\n"
    "  --fullscreen      play full screen (the default)\n"
    "  --mode WxH        display mode, one of those the setup dialog lists (default: its first)\n"
    "  --mode desktop    full screen at the desktop's own resolution, without a mode change:\n"
    "                    the choice for today's monitors\n"
    "  --aspect A        monitor aspect 4:3, 16:10 or 16:9; the picture is letterboxed to 16:9\n"
    "                    inside it. Default 4:3, and with --mode desktop the aspect nearest the\n"
    "                    desktop's shape (16:9 for 1920x1080 or 2560x1440, 16:10 for 1920x1200,\n"
    "                    4:3 for 1280x1024); on a desktop or window wider than 16:9 (2560x1080),\n"
    "                    16:9 stands at full height between black side bands\n"
    "  --loop            loop the music\n"
    "  --aa              4x anti-aliasing\n"
    "  --no-dialog       start at once, without the setup dialog\n"
    "  --from P          start at pattern P, from 0 up to, not including, 38 (for rehearsals\n"
    "                    and for one scene)\n"
    "  --no-sound        play silently, on the wall clock\n"
    "  --no-vsync        draw frames as fast as they come, not in step with the display\n"
    "                    (for measurements)\n"
    "  --stats           when the show ends, print each scene window's frame times (median and\n"
    "                    95th percentile of a frame's drawing, finished by the driver)\n"
    "  --gl KIND         the kind of OpenGL context: core (3.3 core profile), es (OpenGL ES\n"
    "                    3.0) or compat (compatibility profile); the show stops with a message\n"
    "                    when the display cannot make it. Default: the best the display offers\n"
    "  --version         the version\n"
    "  --help            this text\n"
    "\n"
    "Keys: Escape quits; Pause freezes the show; Page Up/Page Down step a pattern; Home restarts.\n";

// One row turns a flag into a plain assignment: field is a pointer to an int member of CommandLine
// and value is what goes into it, so a new flag that sets an int needs a row and no parsing code.
struct Flag {
  const char* name;
  int CommandLine::*field;
  int value;
};

// --windowed and --fullscreen write the same field, so the one given last wins.
const Flag FLAGS[] = {
    {"--windowed", &CommandLine::fullscreen, 0}, {"--fullscreen", &CommandLine::fullscreen, 1},
    {"--loop", &CommandLine::loop, 1},           {"--aa", &CommandLine::antialias, 1},
    {"--no-dialog", &CommandLine::no_dialog, 1}, {"--no-sound", &CommandLine::no_sound, 1},
    {"--no-vsync", &CommandLine::no_vsync, 1},   {"--stats", &CommandLine::stats, 1},
};

// Kept in step with apply_value by hand: a name missing here is refused as unknown before its
// branch is reached, and a name without a branch there is reported as taking no value.
const char* const VALUED_OPTIONS[] = {"--mode", "--aspect", "--from", "--gl"};

// Whether the argument names an option (flag or valued), with or without "=value".
int known_option(const char* arg) {
  // The name ends at "=" or at the end of the string: "--mode=640x480" gives 6. The lengths must
  // match as well as the characters, or "--mod" would pass as the start of "--mode".
  size_t length = strcspn(arg, "=");
  for (const Flag& flag : FLAGS)
    if (strlen(flag.name) == length && strncmp(flag.name, arg, length) == 0) return 1;
  for (const char* name : VALUED_OPTIONS)
    if (strlen(name) == length && strncmp(name, arg, length) == 0) return 1;
  return 0;
}

// The whole argument must match, so "--loop=1" finds no flag here; known_option still accepts it,
// and it goes on to the valued path.
const Flag* find_flag(const char* name) {
  for (const Flag& flag : FLAGS)
    if (strcmp(flag.name, name) == 0) return &flag;
  return nullptr;
}

int parse_mode(const char* value, CommandLine* line) {
  if (strcmp(value, "desktop") == 0) {
    line->mode = MODE_OPTION_DESKTOP;
    return 1;
  }
  // The mode is set only once the size has parsed. A later "--mode desktop" leaves an earlier
  // width and height in place, which does no harm because preset_content reads them only with
  // MODE_OPTION_SIZE.
  if (!parse_size_option(value, MODE_SIDE_MIN, MODE_SIDE_MAX, &line->mode_width, &line->mode_height)) return 0;
  line->mode = MODE_OPTION_SIZE;
  return 1;
}

// The show ends at its last pattern; a start there or later would end it before its first frame.
// The check is made on the float the show starts at: 37.99999999 becomes 38 and is refused.
int parse_from(const char* value, double* from) {
  double parsed;
  if (!parse_pattern_option(value, &parsed)) return 0;
  float start = static_cast<float>(parsed);
  if (start >= SHOW_END_TIME) return 0;
  *from = start;
  return 1;
}

int apply_value(CommandLine* line, const char* name, const char* value, char* error, size_t size) {
  int ok;
  if (strcmp(name, "--mode") == 0) ok = parse_mode(value, line);
  else if (strcmp(name, "--aspect") == 0) ok = parse_aspect_name(value, &line->aspect_code);
  else if (strcmp(name, "--from") == 0) ok = parse_from(value, &line->from);
  else if (strcmp(name, "--gl") == 0) ok = gl_context_kind_from_name(value, &line->gl_kind);
  else {
    // A flag's name gets this far when it was written with a value, as in "--loop=1".
    option_error(error, size, "%s takes no value", name);
    return 0;
  }
  if (!ok) option_error(error, size, "bad value for %s: '%s'", name, value);
  return ok;
}

}  // namespace

// Every field is reset first, so nothing in line survives from before the call. Arguments are then
// taken left to right and the first help, version or error ends the scan: "--help --bogus" gives
// the help, "--bogus --help" an error. For any result but COMMAND_RUN, line may be only partly
// filled.
int parse_command_line(int argc, char** argv, CommandLine* line, char* error, size_t error_size) {
  *line = CommandLine{OPTION_NOT_GIVEN, MODE_OPTION_NONE, 0, 0, OPTION_NOT_GIVEN, 0, 0, 0, 0, 0.0, 0, GL_CONTEXT_BEST, 0};
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) return COMMAND_HELP;
    if (strcmp(arg, "--version") == 0) return COMMAND_VERSION;
    if (const Flag* flag = find_flag(arg)) {
      line->*flag->field = flag->value;
      continue;
    }
    // Values in an argument of their own are stepped over with their option, so what fails here is
    // a stray word or a single-dash argument. A bare "--" passes and is refused below as unknown.
    if (strncmp(arg, "--", 2) != 0) {
      option_error(error, error_size, "unexpected argument '%s'", arg);
      return COMMAND_ERROR;
    }
    // An unknown name must not swallow the argument after it as its value.
    if (!known_option(arg)) {
      // The precision cuts the text at "=", so "--foo=3" is reported as "--foo".
      option_error(error, error_size, "unknown option %.*s", static_cast<int>(strcspn(arg, "=")), arg);
      return COMMAND_ERROR;
    }
    // Only names from the two tables get this far, and the longest, "--fullscreen", has 12
    // characters, so 32 leaves room; a longer option name has to keep within it.
    char name[32];
    const char* value = nullptr;
    // The index goes by address so that a value standing in the next argument can be skipped by
    // the loop.
    if (!option_value(argc, argv, &i, name, sizeof name, &value, error, error_size)) return COMMAND_ERROR;
    if (!apply_value(line, name, value, error, error_size)) return COMMAND_ERROR;
  }
  return COMMAND_RUN;
}

const char* command_usage() { return USAGE; }

// The parts are joined at compile time, so UMBRAFOLD_VERSION must be defined as a quoted string.
const char* version_line() { return "umbrafold " UMBRAFOLD_VERSION "\n"; }
