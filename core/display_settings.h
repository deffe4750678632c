// The display settings: filled by the setup dialog and the window set-up, read everywhere.
// Leans on nothing; values before the dialog runs are the program's defaults.
#pragma once

extern int fullscreen;
extern int loop_music;
extern int antialias;
extern int display_mode_index;  // index into the display-mode enumeration; -1 = current mode
extern float aspect_ratio;      // monitor aspect ratio chosen in the dialog
extern float letterbox_scale;   // aspect_ratio / (16/9): share of the screen height the picture uses
extern int screen_width;
extern int screen_height;
// 1: the show plays silently on the wall clock (asked for, or no sound device could be opened).
extern int no_sound;

// aspect_ratio divided by 16/9 in double precision, rounded to float.
float letterbox_for_aspect(float aspect);
