// The display settings: filled by the setup dialog and the window set-up, read everywhere.
// Leans on nothing; values before the dialog runs are the program's defaults.
#pragma once

extern int fullscreen;
extern int loop_music;
extern int antialias;
extern int display_mode_index;  // index into the display-mode enumeration; -1 = current mode
extern float aspect_ratio;      // monitor aspect ratio chosen in the dialog
extern float letterbox_scale;   // aspect_ratio / (16/9): share of the screen height the picture uses
// Share of the screen width the picture uses: 1, but where the 16:9 picture stands at full height
// between side bands on a screen wider than itself.
extern float pillarbox_scale;
extern int screen_width;
extern int screen_height;
// 1: the show plays silently on the wall clock (asked for, or no sound device could be opened).
extern int no_sound;

// aspect_ratio divided by 16/9 in double precision, rounded to float.
float letterbox_for_aspect(float aspect);
// Whether a screen of square pixels of this size is wider than the 16:9 picture at its full height,
// by more than a pixel (1366 x 768 is a 16:9 screen).
int wider_than_picture(int width, int height);
// Sets pillarbox_scale for the screen size. A screen whose pixels are square (the desktop's own
// mode, a window, a video) and wider than 16:9 shows the 16:9 aspect's picture at its full height
// with side bands instead of stretching it; the narrower aspects keep their letterbox, and a
// switched display mode, which the monitor stretches over its panel, keeps the whole width.
void fit_picture_to_screen(int square_pixels);
