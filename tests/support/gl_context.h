// One real GL context per test program: the shell's own two-stage window set-up, windowed.
// Leans on app/gl_window.h; needs DISPLAY (Xvfb) or SDL_VIDEODRIVER=offscreen.
#pragma once

// Opens the demo window once (windowed, screen size of the current display mode unless a size is
// given) with the extension entry points fetched; later calls only make sure it exists.
// Returns false when no context can be made.
bool gl_test_context_open(int width = 0, int height = 0);
// Reads one RGBA pixel of the current read buffer, once the layer has sent every draw it holds.
void gl_read_pixel(int x, int y, unsigned char rgba[4]);
