// Runs only the setup dialog, the way start-up does, and prints what it left behind: the result,
// every recorded error and the display settings, one "name value" per line, for end-to-end tests.
// Usage: setup_dialog_probe [three-modes]  (three-modes: 1280x1024x32, 800x600x16, 1024x768x32)
//        setup_dialog_probe lines          (prints the mode lines it would offer, "DATA|TEXT")
#include "app/command_line.h"
#include "app/setup_dialog.h"
#include "core/display_settings.h"
#include "support/error_recorder.h"

#include <cstdio>
#include <cstring>

namespace {

int three_modes(int index, DisplayMode* mode) {
  static const DisplayMode modes[] = {
      {"probe", 1280, 1024, 32, 60}, {"probe", 800, 600, 16, 60}, {"probe", 1024, 768, 32, 75}};
  if (index < 0 || index >= 3) return 0;
  *mode = modes[index];
  return 1;
}

int print_mode_lines() {
  for (const SetupDialogLine& line : list_display_modes()) printf("%d|%s\n", line.data, line.text);
  for (const std::string& text : recorded_texts()) printf("error %s\n", text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  error_recorder_install();
  if (argc > 1 && strcmp(argv[1], "lines") == 0) return print_mode_lines();
  if (argc > 1 && strcmp(argv[1], "three-modes") == 0) display_mode_set_source(three_modes);
  // The dialog as started without options.
  CommandLine line;
  char error[64];
  parse_command_line(1, argv, &line, error, sizeof error);
  DisplaySettings display;
  int result = run_setup_dialog(&line, &display);
  for (const std::string& text : recorded_texts()) printf("error %s\n", text.c_str());
  printf("result %d\n", result);
  printf("fullscreen %d\n", display.fullscreen);
  printf("loop_music %d\n", display.loop_music);
  printf("antialias %d\n", display.antialias);
  printf("display_mode_index %d\n", display.display_mode_index);
  printf("aspect_ratio %.9g\n", display.aspect_ratio);
  printf("letterbox_scale %.9g\n", display.letterbox_scale);
  return 0;
}
