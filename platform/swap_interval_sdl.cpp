// Frames in step with the display: the swap interval of the current GL context, over SDL2.
// Leans on SDL2's GL functions; the contract is in platform/video.h.
#include "platform/video.h"

#include <SDL.h>

int gl_set_swap_interval(int sync) {
  if (!sync) {
    SDL_GL_SetSwapInterval(0);
    return gl_swap_interval();
  }
  // Adaptive sync shows a late frame at once (tearing a little) instead of holding it for the next
  // refresh; drivers without it get plain sync on every vertical blank.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return gl_swap_interval();
}

int gl_swap_interval() { return SDL_GL_GetSwapInterval(); }
