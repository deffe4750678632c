// The setup dialog's rules: the offered display modes, the aspect codes, the settings of a Run and
// the fixed error texts, and the command line's presets. Leans on platform/setup_dialog.h for the
// window, app/command_line.h for the presets and core/errors.h to report.
#include "app/setup_dialog.h"

#include "app/command_line.h"
#include "core/display_settings.h"
#include "core/errors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

float mode_aspect_table[MODE_ASPECT_TABLE_SIZE];

namespace {

constexpr const char* DIALOG_CAPTION = "VORX";

const SetupDialogLine ASPECT_LINES[ASPECT_LINE_COUNT] = {{"4:3", 0, 0}, {"16:10", 1, 0}, {"16:9", 2, 0}};
// The monitor aspect of each aspect code.
const float ASPECT_RATIOS[ASPECT_LINE_COUNT] = {4.0f / 3.0f, 1.6f, 16.0f / 9.0f};

struct FailureText {
  int failure;
  const char* text;
};

const FailureText FAILURE_TEXTS[] = {
    {SETUP_FAILURE_BANNER_LOAD, "Error 1299"},
    {SETUP_FAILURE_BANNER_PAINT, "Error 1712"},
};

// The line of a real mode of the size the command line asked for, in list order; -1 when none is.
int mode_line_of_size(const std::vector<SetupDialogLine>& modes, int width, int height) {
  DisplayMode mode;
  for (size_t i = 0; i < modes.size(); i++)
    if (modes[i].data != DESKTOP_MODE_INDEX && display_mode_get(modes[i].data, &mode) && mode.width == width &&
        mode.height == height)
      return static_cast<int>(i);
  return -1;
}

// A mode the dialog does not offer is a mistake on the command line: say which sizes there are.
[[noreturn]] void unknown_mode(const std::vector<SetupDialogLine>& modes, int width, int height) {
  fprintf(stderr, "umbrafold: there is no display mode %dx%d here; the modes are ", width, height);
  DisplayMode mode;
  for (size_t i = 0; i < modes.size(); i++)
    if (display_mode_get(modes[i].data, &mode) && mode_line_of_size(modes, mode.width, mode.height) == static_cast<int>(i))
      fprintf(stderr, "%dx%d, ", mode.width, mode.height);
  fprintf(stderr, "desktop\n");
  exit(EXIT_USAGE);
}

}  // namespace

// The dialog starts with what the command line chose. The desktop mode is selected when the list
// has a line for it, and is handed on in the choice in any case.
void preset_content(SetupDialogContent* content, SetupDialogChoice* choice, const CommandLine* line,
                    const std::vector<SetupDialogLine>& modes) {
  if (line->fullscreen != OPTION_NOT_GIVEN) content->checked[SETUP_CHECK_FULLSCREEN] = line->fullscreen;
  content->checked[SETUP_CHECK_LOOP] = line->loop;
  content->checked[SETUP_CHECK_ANTIALIAS] = line->antialias;
  SetupDialogList* mode_list = &content->lists[SETUP_LIST_MODES];
  if (line->mode == MODE_OPTION_SIZE) {
    int found = mode_line_of_size(modes, line->mode_width, line->mode_height);
    if (found < 0) unknown_mode(modes, line->mode_width, line->mode_height);
    mode_list->selected = found;
  }
  for (size_t i = 0; i < modes.size(); i++)
    if (line->mode == MODE_OPTION_DESKTOP && modes[i].data == DESKTOP_MODE_INDEX)
      mode_list->selected = static_cast<int>(i);
  // An aspect given is the user's own; else it goes with the mode line, as in the dialog.
  if (line->aspect_code != OPTION_NOT_GIVEN) {
    content->lists[SETUP_LIST_ASPECTS].selected = line->aspect_code;
    content->aspect_picked = 1;
  } else if (mode_list->selected >= 0) {
    content->lists[SETUP_LIST_ASPECTS].selected = modes[mode_list->selected].aspect_line;
  }
  for (int i = 0; i < SETUP_LIST_COUNT; i++) {
    const SetupDialogList& list = content->lists[i];
    choice->has_selection[i] = list.selected >= 0;
    if (list.selected >= 0) choice->selected_data[i] = list.lines[list.selected].data;
  }
  for (int i = 0; i < SETUP_CHECK_COUNT; i++) choice->checked[i] = content->checked[i];
  if (line->mode == MODE_OPTION_DESKTOP) choice->selected_data[SETUP_LIST_MODES] = DESKTOP_MODE_INDEX;
}

SetupDialogContent setup_dialog_content(const std::vector<SetupDialogLine>& modes) {
  SetupDialogContent content = {};
  content.caption = DIALOG_CAPTION;
  content.banner = setup_banner_bmp;
  content.banner_size = setup_banner_bmp_size;
  content.lists[SETUP_LIST_MODES] = {modes.data(), static_cast<int>(modes.size()), modes.empty() ? -1 : 0};
  content.lists[SETUP_LIST_ASPECTS] = {ASPECT_LINES, ASPECT_LINE_COUNT, modes.empty() ? 0 : modes[0].aspect_line};
  content.check_labels[SETUP_CHECK_FULLSCREEN] = "Fullscreen";
  content.check_labels[SETUP_CHECK_LOOP] = "Loop";
  content.check_labels[SETUP_CHECK_ANTIALIAS] = "Anti-alias";
  content.checked[SETUP_CHECK_FULLSCREEN] = 1;
  content.exit_label = "Exit";
  content.run_label = "Run";
  content.report_failure = report_setup_failure;
  return content;
}

int mode_is_listed(const DisplayMode* mode, int debug_override) {
  if (mode->bits_per_pixel < 32) return 0;
  if (debug_override) return 1;
  return mode->width >= 640 && mode->width <= 1280 && mode->height >= 360 && mode->height <= 1024;
}

// A display that has no name of its own is the first display.
void format_mode_line(const DisplayMode* mode, char* line, size_t size) {
  const char* name = mode->device_name[0] ? mode->device_name : "Display 1";
  snprintf(line, size, "%s: %d x %d, %d bpp %d Hz", name, mode->width, mode->height, mode->bits_per_pixel,
           mode->refresh_rate);
}

void format_desktop_line(const DisplayMode* mode, char* line, size_t size) {
  snprintf(line, size, "Desktop, %d x %d (no mode change%s)", mode->width, mode->height,
           wider_than_picture(mode->width, mode->height) ? ", side bands" : "");
}

// The desktop's pixels are square on today's flat panels, so its size tells the monitor's shape.
// A screen wider than every listed aspect stands on the widest, and gets side bands.
int nearest_aspect_code(int width, int height) {
  double ratio = height > 0 ? static_cast<double>(width) / height : ASPECT_RATIOS[DEFAULT_ASPECT_CODE];
  int nearest = 0;
  for (int code = 1; code < ASPECT_LINE_COUNT; code++)
    if (std::fabs(ASPECT_RATIOS[code] - ratio) < std::fabs(ASPECT_RATIOS[nearest] - ratio)) nearest = code;
  return nearest;
}

std::vector<SetupDialogLine> list_display_modes() {
  std::vector<SetupDialogLine> lines;
  int debug_override = debug_override_set();
  DisplayMode mode;
  for (int index = 0; display_mode_get(index, &mode); index++) {
    if (!mode_is_listed(&mode, debug_override)) continue;
    SetupDialogLine line = {};
    format_mode_line(&mode, line.text, sizeof line.text);
    line.data = index;
    line.aspect_line = DEFAULT_ASPECT_CODE;
    lines.push_back(line);
    // Past the table there is no room for the mode's ratio.
    if (index >= MODE_ASPECT_TABLE_SIZE) fatal_error("Error 7661");
    mode_aspect_table[index] = static_cast<float>(mode.width) / static_cast<float>(mode.height);
  }
  // The desktop's own mode comes last, so the first line and what Enter runs stay as they were. It
  // plays on any display, so a display whose modes all fall outside the filter still has a line.
  if (display_mode_get(DESKTOP_MODE_INDEX, &mode)) {
    SetupDialogLine line = {};
    format_desktop_line(&mode, line.text, sizeof line.text);
    line.data = DESKTOP_MODE_INDEX;
    line.aspect_line = nearest_aspect_code(mode.width, mode.height);
    lines.push_back(line);
  }
  if (lines.empty()) fatal_error("Could not find any suitable display modes");
  return lines;
}

const SetupDialogLine* aspect_lines() { return ASPECT_LINES; }

int parse_aspect_name(const char* name, int* code) {
  for (const SetupDialogLine& line : ASPECT_LINES)
    if (strcmp(line.text, name) == 0) {
      *code = line.data;
      return 1;
    }
  return 0;
}

void apply_aspect_code(DisplaySettings* display, int code) {
  if (code < 0 || code >= ASPECT_LINE_COUNT) fatal_error("Error 9218");
  display->aspect_ratio = ASPECT_RATIOS[code];
}

void apply_setup_choice(DisplaySettings* display, const SetupDialogChoice* choice) {
  display->fullscreen = choice->checked[SETUP_CHECK_FULLSCREEN] ? 1 : 0;
  display->loop_music = choice->checked[SETUP_CHECK_LOOP] ? 1 : 0;
  display->antialias = choice->checked[SETUP_CHECK_ANTIALIAS] ? 1 : 0;
  if (choice->has_selection[SETUP_LIST_MODES])
    display->display_mode_index = choice->selected_data[SETUP_LIST_MODES];
  else
    fatal_error("Error 7678");
  if (choice->has_selection[SETUP_LIST_ASPECTS])
    apply_aspect_code(display, choice->selected_data[SETUP_LIST_ASPECTS]);
  else
    fatal_error("Error 9822");
  display->letterbox_scale = letterbox_for_aspect(display->aspect_ratio);
}

void report_setup_failure(int failure) {
  for (const FailureText& entry : FAILURE_TEXTS)
    if (entry.failure == failure) fatal_error(entry.text);
}

int run_setup_dialog(const CommandLine* line, DisplaySettings* display) {
  if (line->no_dialog) {
    if (!video_init()) fatal_errorf("Could not start the show: %s", video_error());
  } else if (!setup_dialog_init()) {
    fatal_error("Could not show the setup dialog: cannot open a display");
  }
  std::vector<SetupDialogLine> modes = list_display_modes();
  SetupDialogContent content = setup_dialog_content(modes);
  SetupDialogChoice choice = {};
  preset_content(&content, &choice, line, modes);
  if (!line->no_dialog && setup_dialog_show(&content, &choice) != SETUP_DIALOG_RUN) return 0;
  apply_setup_choice(display, &choice);
  return 1;
}
