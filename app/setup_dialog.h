// The setup dialog's toolkit-free core: offered display modes, lines and item data, aspect codes.
// Leans on platform/video.h for the modes, platform/setup_dialog.h for the window, core/errors.h.
#pragma once

#include "platform/setup_dialog.h"
#include "platform/video.h"

#include <cstddef>
#include <vector>

constexpr int MODE_ASPECT_TABLE_SIZE = 1024;
// Item data of the last mode line: the desktop's own mode, full screen without a mode change.
constexpr int DESKTOP_MODE_INDEX = -1;

// The banner picture (a 320 x 100, 24-bit BMP file), compiled into the program from
// app/resources/banner.bmp.
extern const unsigned char setup_banner_bmp[];
extern const size_t setup_banner_bmp_size;

// Width / height of every listed mode, by enumeration index; written while the modes are listed.
extern float mode_aspect_table[MODE_ASPECT_TABLE_SIZE];

// Whether the dialog offers the mode: from 640 x 360 to 1280 x 1024 (or any size when the
// developer switch is set), and always 32 bits per pixel or more.
int mode_is_listed(const DisplayMode* mode, int debug_override);
// A listed mode's line; a display with an empty name is labelled "Display 1".
void format_mode_line(const DisplayMode* mode, char* line, size_t size);
// The desktop's line, "Desktop, 1920 x 1080 (no mode change)"; on a screen wider than 16:9,
// "Desktop, 2560 x 1080 (no mode change, side bands)".
void format_desktop_line(const DisplayMode* mode, char* line, size_t size);
// The listed aspect nearest to a screen of square pixels of this size: 16:9 for 1920 x 1080 and
// anything wider, 16:10 for 1920 x 1200, 4:3 for 1280 x 1024.
int nearest_aspect_code(int width, int height);
// Enumerates the primary display's modes in index order and returns the listed ones, each with its
// enumeration index as item data and the default aspect, then a line for the desktop's own mode
// with DESKTOP_MODE_INDEX and the desktop's nearest aspect;
// reports "Error 7661", and "Could not find any suitable display modes" when not even the
// desktop's mode is known.
std::vector<SetupDialogLine> list_display_modes();
// The aspect list: "4:3", "16:10", "16:9" with the aspect codes 0, 1, 2 as item data.
const SetupDialogLine* aspect_lines();
constexpr int ASPECT_LINE_COUNT = 3;
// The aspect of the listed modes' lines, which the mode list starts on.
constexpr int DEFAULT_ASPECT_CODE = 0;
// What the dialog shows over the given mode lines: the first mode line with its aspect ("4:3" but
// for a desktop line alone) and Fullscreen are preselected.
SetupDialogContent setup_dialog_content(const std::vector<SetupDialogLine>& modes);
// Sets code from an aspect line's text ("4:3" is 0, "16:10" 1, "16:9" 2); 0 for any other text.
int parse_aspect_name(const char* name, int* code);
struct DisplaySettings;
// Sets aspect_ratio from an aspect code; any other code reports "Error 9218" and keeps the old ratio.
void apply_aspect_code(DisplaySettings* display, int code);
// Fills the display settings from what the user chose on Run.
void apply_setup_choice(DisplaySettings* display, const SetupDialogChoice* choice);
// Reports a failed toolkit step of the dialog with its error text.
void report_setup_failure(int failure);

struct CommandLine;
// Presets the content with the command line's choices and fills choice with what Run pressed at
// once would give; --mode desktop selects the list's desktop line. Without --aspect the aspect goes
// with the mode line; with it, the aspect is the user's own and stays. A --mode size the list lacks
// ends the program (status 2) naming the sizes it has.
void preset_content(SetupDialogContent* content, SetupDialogChoice* choice, const CommandLine* line,
                    const std::vector<SetupDialogLine>& modes);
// Shows the dialog with the command line's choices preset, or with --no-dialog takes them at once
// with the dialog's defaults for the rest; returns 1 when the show is to start (the display settings
// are then filled), 0 when the user pressed Exit. A --mode the dialog does not list ends the program
// with the sizes it does list.
int run_setup_dialog(const CommandLine* line, DisplaySettings* display);
