// Error and warning boxes over SDL2's message box, echoed to stderr first.
// Leans on SDL2; the box needs no initialised subsystem and returns at once without a display.
#include "platform/message_box.h"

#include "platform/video.h"

#include <SDL.h>

#include <cstdio>

void message_box_show(int kind, const char* caption, const char* text) {
  fprintf(stderr, "%s: %s\n", caption, text);
  fflush(stderr);
  // Nobody could answer a box under a driver that shows nothing; and SDL's X11 box, tried when
  // DISPLAY is set, reads that driver's display record as its own and crashes in the process it
  // forks for the box. The line on stderr is the whole report then.
  if (video_is_headless()) return;
  Uint32 flags = kind == MESSAGE_BOX_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
  // A box that cannot be shown must not pass for one the user dismissed.
  if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
    fprintf(stderr, "%s: the message box could not be shown: %s\n", caption, SDL_GetError());
    fflush(stderr);
  }
}
