// The demo's window and GL context in two stages, the extension checks, and display restore.
// Leans on platform/video.h; the entry points it fetches are kept by the render layer (gl/capabilities.h).
#pragma once

#include "platform/video.h"

struct DisplaySettings;

extern PlatformWindow* first_window;
extern PlatformWindow* demo_window;
// Whether the demo window's context asks for sync with the display: the program does unless told
// --no-vsync; off for the offline renderer and the tests, which never present.
extern int vsync_wanted;

// Stage 1: a window with a plain context at the settings' display mode, full screen as they say;
// the settings take the mode's size as the screen's. Null on failure.
PlatformWindow* create_gl_window(DisplaySettings* display, int depth_bits, const char* caption, int x, int y,
                                 WindowProc proc);
// Stage 2: extension checks and entry points, then the demo window replaces the first one. A
// compatibility context without multisampling turns the settings' anti-aliasing off.
void init_extensions(DisplaySettings* display);
int create_final_window(const DisplaySettings& display, int depth_bits, const char* caption, int x, int y,
                        WindowProc proc, int multisample);
// The window system has no window classes to register: this makes the window with its pixel
// format, full screen at display mode mode_index when full. Null after the warning "RegisterClass
// failed"; a missing pixel format is left to the caller.
PlatformWindow* register_and_create_window(const char* caption, int full, int mode_index, int x, int y,
                                           int width, int height, WindowProc proc, const PixelFormat* format);
void destroy_gl_window();

