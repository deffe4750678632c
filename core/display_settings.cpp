// Storage and defaults of the display settings, and the picture's fit to a wide screen.
// Leans on nothing.
#include "core/display_settings.h"

int fullscreen = 1;
int loop_music = 0;
int antialias = 0;
int display_mode_index = -1;
float aspect_ratio = 1.2f;
float letterbox_scale = 0.75f;
float pillarbox_scale = 1.0f;
int screen_width = 1024;
int screen_height = 768;
int no_sound = 0;

float letterbox_for_aspect(float aspect) { return static_cast<float>(aspect / 1.7777777777777777); }

int wider_than_picture(int width, int height) { return height > 0 && height * (16.0 / 9.0) + 1.0 < width; }

void fit_picture_to_screen(int square_pixels) {
  pillarbox_scale = 1.0f;
  if (square_pixels && letterbox_scale >= 1.0f && wider_than_picture(screen_width, screen_height))
    pillarbox_scale = static_cast<float>(screen_height * (16.0 / 9.0) / screen_width);
}
