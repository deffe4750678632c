// The letterbox of a monitor aspect and the picture's fit to a wide screen.
// Leans on nothing.
#include "core/display_settings.h"

float letterbox_for_aspect(float aspect) { return static_cast<float>(aspect / 1.7777777777777777); }

int wider_than_picture(int width, int height) { return height > 0 && height * (16.0 / 9.0) + 1.0 < width; }

void fit_picture_to_screen(DisplaySettings* display, int square_pixels) {
  display->pillarbox_scale = 1.0f;
  if (square_pixels && display->letterbox_scale >= 1.0f &&
      wider_than_picture(display->screen_width, display->screen_height))
    display->pillarbox_scale = static_cast<float>(display->screen_height * (16.0 / 9.0) / display->screen_width);
}
