// Storage and defaults of the display settings.
// Leans on nothing.
#include "core/display_settings.h"

int fullscreen = 1;
int loop_music = 0;
int antialias = 0;
int display_mode_index = -1;
float aspect_ratio = 1.2f;
float letterbox_scale = 0.75f;
int screen_width = 1024;
int screen_height = 768;
int no_sound = 0;

float letterbox_for_aspect(float aspect) { return static_cast<float>(aspect / 1.7777777777777777); }
