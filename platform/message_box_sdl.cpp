// Error and warning boxes over SDL2's message box, echoed to stderr first.
// Leans on SDL2; the box needs no initialised subsystem and returns at once without a display.
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

void message_box_show(int kind, const char* caption, const char* text) {
  fprintf(stderr, "%s: %s\n", caption, text);
  fflush(stderr);
  Uint32 flags = kind == MESSAGE_BOX_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
  SDL_ShowSimpleMessageBox(flags, caption, text, nullptr);
}
