// One real GL context per test program: the shell's own two-stage window set-up, windowed, of
// the context kind a test asks for.
// Leans on app/gl_window.h and platform/video.h's kinds; needs DISPLAY (Xvfb) or SDL_VIDEODRIVER=offscreen.
#pragma once

#include "core/display_settings.h"
#include "platform/video.h"

// Opens the demo window once (windowed, screen size of the current display mode unless a size is
// given) with the extension entry points fetched; later calls only make sure it exists. Asking for
// another kind of context than the open one closes the window and opens one of that kind.
// Returns false when no context can be made.
bool gl_test_context_open(int width = 0, int height = 0, int kind = GL_CONTEXT_COMPAT);
// Counts the contexts opened so far: GL objects of an earlier count are gone.
int gl_test_context_count();
// The display settings the open window was made with: windowed, its size, the defaults otherwise.
DisplaySettings gl_test_display();
// Reads one RGBA pixel of the current read buffer, once the layer has sent every draw it holds.
void gl_read_pixel(int x, int y, unsigned char rgba[4]);
