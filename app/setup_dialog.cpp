// The setup dialog's rules: the offered display modes, the aspect codes, the settings of a Run and
// the fixed error texts. Leans on platform/setup_dialog.h for the window and core/errors.h to report.
#include "app/setup_dialog.h"

#include "core/display_settings.h"
#include "core/errors.h"

#include <cstdio>

float mode_aspect_table[MODE_ASPECT_TABLE_SIZE];

namespace {

constexpr const char* DIALOG_CAPTION = "VORX";

const SetupDialogLine ASPECT_LINES[ASPECT_LINE_COUNT] = {{"4:3", 0}, {"16:10", 1}, {"16:9", 2}};

struct FailureText {
  int failure;
  const char* text;
};

const FailureText FAILURE_TEXTS[] = {
    {SETUP_FAILURE_BANNER_LOAD, "Error 1299"},
    {SETUP_FAILURE_BANNER_PAINT, "Error 1712"},
};

}  // namespace

SetupDialogContent setup_dialog_content(const std::vector<SetupDialogLine>& modes) {
  SetupDialogContent content = {};
  content.caption = DIALOG_CAPTION;
  content.banner = setup_banner_bmp;
  content.banner_size = setup_banner_bmp_size;
  content.lists[SETUP_LIST_MODES] = {modes.data(), static_cast<int>(modes.size()), modes.empty() ? -1 : 0};
  content.lists[SETUP_LIST_ASPECTS] = {ASPECT_LINES, ASPECT_LINE_COUNT, 0};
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

void format_mode_line(const DisplayMode* mode, char* line, size_t size) {
  snprintf(line, size, "%s: %d x %d, %d bpp %d Hz", mode->device_name, mode->width, mode->height,
           mode->bits_per_pixel, mode->refresh_rate);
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
    lines.push_back(line);
    // Past the table the ratio is dropped, also when the developer switch lets the dialog go on.
    if (index >= MODE_ASPECT_TABLE_SIZE)
      fatal_error("Error 7661");
    else
      mode_aspect_table[index] = static_cast<float>(mode.width) / static_cast<float>(mode.height);
  }
  if (lines.empty()) fatal_error("Could not find any suitable display modes");
  // The desktop's own mode comes last, so the first line and what Enter runs stay as they were.
  if (display_mode_get(DESKTOP_MODE_INDEX, &mode)) {
    SetupDialogLine line = {};
    format_mode_line(&mode, line.text, sizeof line.text);
    line.data = DESKTOP_MODE_INDEX;
    lines.push_back(line);
  }
  return lines;
}

const SetupDialogLine* aspect_lines() { return ASPECT_LINES; }

void apply_aspect_code(int code) {
  switch (code) {
    case 0: aspect_ratio = 4.0f / 3.0f; break;
    case 1: aspect_ratio = 1.6f; break;
    case 2: aspect_ratio = 16.0f / 9.0f; break;
    default: fatal_error("Error 9218"); break;
  }
}

void apply_setup_choice(const SetupDialogChoice* choice) {
  fullscreen = choice->checked[SETUP_CHECK_FULLSCREEN] ? 1 : 0;
  loop_music = choice->checked[SETUP_CHECK_LOOP] ? 1 : 0;
  antialias = choice->checked[SETUP_CHECK_ANTIALIAS] ? 1 : 0;
  if (choice->has_selection[SETUP_LIST_MODES])
    display_mode_index = choice->selected_data[SETUP_LIST_MODES];
  else
    fatal_error("Error 7678");
  if (choice->has_selection[SETUP_LIST_ASPECTS])
    apply_aspect_code(choice->selected_data[SETUP_LIST_ASPECTS]);
  else
    fatal_error("Error 9822");
  letterbox_scale = letterbox_for_aspect(aspect_ratio);
}

void report_setup_failure(int failure) {
  for (const FailureText& entry : FAILURE_TEXTS)
    if (entry.failure == failure) fatal_error(entry.text);
}

int run_setup_dialog() {
  if (!setup_dialog_init()) {
    // Without a display nobody can choose; under the developer switch start-up goes on with the
    // defaults, as after any reported failure.
    fatal_error("Could not show the setup dialog: cannot open a display");
    return 1;
  }
  std::vector<SetupDialogLine> modes = list_display_modes();
  SetupDialogContent content = setup_dialog_content(modes);
  SetupDialogChoice choice = {};
  if (setup_dialog_show(&content, &choice) != SETUP_DIALOG_RUN) return 0;
  apply_setup_choice(&choice);
  return 1;
}
