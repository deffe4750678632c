// The display settings: filled by the shell (the setup dialog, the window set-up, the offline
// renderer's options) and handed to the code that draws. Leans on nothing.
#pragma once

// Before the dialog runs the fields hold the program's defaults.
struct DisplaySettings {
  int fullscreen = 1;
  int loop_music = 0;
  int antialias = 0;
  int display_mode_index = -1;    // index into the display-mode enumeration; -1 = current mode
  float aspect_ratio = 1.2f;      // monitor aspect ratio chosen in the dialog
  float letterbox_scale = 0.75f;  // aspect_ratio / (16/9): share of the screen height the picture uses
  // Share of the screen width the picture uses: 1, but where the 16:9 picture stands at full height
  // between side bands on a screen wider than itself.
  float pillarbox_scale = 1.0f;
  int screen_width = 1024;
  int screen_height = 768;
  // 1: the show plays silently on the wall clock (asked for, or no sound device could be opened).
  int no_sound = 0;
};

// aspect_ratio divided by 16/9 in double precision, rounded to float.
float letterbox_for_aspect(float aspect);
// Whether a screen of square pixels of this size is wider than the 16:9 picture at its full height,
// by more than a pixel (1366 x 768 is a 16:9 screen).
int wider_than_picture(int width, int height);
// Sets pillarbox_scale for the screen size. A screen whose pixels are square (the desktop's own
// mode, a window, a video) and wider than 16:9 shows the 16:9 aspect's picture at its full height
// with side bands instead of stretching it; the narrower aspects keep their letterbox, and a
// switched display mode, which the monitor stretches over its panel, keeps the whole width.
void fit_picture_to_screen(DisplaySettings* display, int square_pixels);
