// Two-stage window and context set-up, extension checks, and the teardown that restores the display.
// Leans on the platform video layer, core/errors.h and the frame loop's window procedure.
#include "app/gl_window.h"

#include "app/app.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "gl/capabilities.h"
#include "gl/read_back.h"

#include <cstdio>

PlatformWindow* first_window = nullptr;
PlatformWindow* demo_window = nullptr;
int vsync_wanted = 0;

namespace {

// Whether the windows were made full screen: the teardown gives the display its mode back then,
// also after a fatal error, which reaches it with no settings in hand.
int restore_display = 1;

const char* display_change_name(int result) {
  switch (result) {
    case DISPLAY_CHANGE_RESTART: return "DISP_CHANGE_RESTART";
    case DISPLAY_CHANGE_FAILED: return "DISP_CHANGE_FAILED";
    case DISPLAY_CHANGE_BADMODE: return "DISP_CHANGE_BADMODE";
    case DISPLAY_CHANGE_NOTUPDATED: return "DISP_CHANGE_NOTUPDATED";
    case DISPLAY_CHANGE_BADFLAGS: return "DISP_CHANGE_BADFLAGS";
    default: return "";
  }
}

// A context the display cannot make is said; a kind the user forced ends the run with the
// platform's text, which names it.
int make_context(PlatformWindow* window) {
  if (gl_context_create(window)) return 1;
  if (gl_context_chosen() != GL_CONTEXT_BEST) fatal_error(video_error());
  fprintf(stderr, "umbrafold: %s\n", video_error());
  return 0;
}

void require_extension(const char* name, const char* message) {
  if (!has_gl_extension(name)) fatal_error(message);
}

// Full screen at the desktop's own mode (index -1) covers the screen without changing the mode.
int window_kind(int full, int mode_index) {
  if (!full) return WINDOW_FRAMED;
  return mode_index == -1 ? WINDOW_FULLSCREEN_DESKTOP : WINDOW_FULLSCREEN;
}

void tear_down_first_window() {
  if (!first_window) return;
  gl_context_delete(first_window);
  ignore_destroy = 1;
  window_destroy(first_window);
  ignore_destroy = 0;
  first_window = nullptr;
}

PlatformWindow* make_window(const WindowDesc* desc, const PixelFormat* format) {
  PlatformWindow* window = window_create(desc, format);
  if (!window && window_create_error() != WINDOW_ERROR_PIXEL_FORMAT) warning_box("RegisterClass failed");
  return window;
}

// Where the display cannot take the mode, the show is scaled over the screen: said, not an error.
void change_display_mode(const DisplayMode* mode) {
  if (display_mode_change(mode) != DISPLAY_CHANGE_SUCCESSFUL)
    fprintf(stderr, "umbrafold: the display did not switch to %d x %d (%s); the show is scaled to the screen\n",
            mode->width, mode->height, video_error());
}

}  // namespace

PlatformWindow* register_and_create_window(const char* caption, int full, int mode_index, int x, int y,
                                           int width, int height, WindowProc proc, const PixelFormat* format) {
  WindowDesc desc = {caption, window_kind(full, mode_index), x, y, width, height, proc};
  return make_window(&desc, format);
}

PlatformWindow* create_gl_window(DisplaySettings* display, int depth_bits, const char* caption, int x, int y,
                                 WindowProc proc) {
  int full = display->fullscreen;
  restore_display = full == 1;
  DisplayMode mode;
  if (!display_mode_get(display->display_mode_index, &mode)) return nullptr;
  display->screen_width = mode.width;
  display->screen_height = mode.height;
  PixelFormat format = {mode.bits_per_pixel & 0xFF, 0, depth_bits, 0, 1, 0, 0};
  // Never shown: a second window on the screen, even briefly, can cost the show its full screen
  // under a compositor, and the mode is changed once, for the demo window.
  WindowDesc desc = {caption, WINDOW_HIDDEN, x, y, mode.width, mode.height, proc};
  first_window = make_window(&desc, &format);
  if (!first_window) return nullptr;
  window_set_cursor_visible(!full);
  if (!make_context(first_window)) return nullptr;
  return first_window;
}

// A core or ES context of the version the render layer asks for has by definition what the
// compatibility context must list as extensions; every kind needs the layer's GLSL.
void init_extensions(DisplaySettings* display) {
  if (current_gl_kind() == GL_KIND_COMPAT) {
    require_extension("GL_ARB_multitexture",
                      "Your display adapter does not support the required extension GL_ARB_multitexture!");
    require_extension("GL_ARB_texture_env_combine",
                      "Your display adapter does not support the required extension  GL_ARB_texture_env_combine!");
    int units = max_texture_units();
    if (units < 4) fatal_errorf("Your display adapter has only %i multitexturing units, and %i is needed", units, 4);
    if (!get_gl_proc("glActiveTextureARB")) fatal_error("wglGetProcAddress error on multitexture!");
    if (!get_gl_proc("glTexImage3D"))
      fatal_error(
          "wglGetProcAddress error on basic opengl 1.2 functions - what the fuck is wrong with your drivers? "
          "I need 3d textures!");
    if (display->antialias == 1 && !has_gl_extension("GL_ARB_multisample")) {
      display->antialias = 0;
      warning_box("Your display adapter does not support GL_ARB_multisample, FSAA is disabled");
    }
  }
  if (!render_layer_supported())
    fatal_error("Your display adapter does not support OpenGL 3.3 or OpenGL ES 3.0, which the show draws with");
  // The pixel-format chooser is part of the platform layer and always present, so the warning
  // about a missing chooser has no counterpart here.
  const char* caption = display->antialias ? "VORX: Umbrafold " : "VORX: Umbrafold";
  if (!create_final_window(*display, 16, caption, 0, 0, main_window_proc, display->antialias))
    fatal_error(display->antialias ? "Multisample init failed!" : "window init failed");
}

int create_final_window(const DisplaySettings& display, int depth_bits, const char* caption, int x, int y,
                        WindowProc proc, int multisample) {
  int full = display.fullscreen;
  PixelFormat format = {24, 8, depth_bits, 0, 1, 1, multisample ? 4 : 0};
  DisplayMode mode;
  if (!display_mode_get(display.display_mode_index, &mode)) return 0;
  // The first window goes before the demo window comes: a window manager that sees a window go
  // while a full-screen one maps can leave that one a plain window.
  tear_down_first_window();
  demo_window = register_and_create_window(caption, full, display.display_mode_index, x, y, display.screen_width,
                                           display.screen_height, proc, &format);
  if (!demo_window) {
    if (window_create_error() == WINDOW_ERROR_PIXEL_FORMAT)
      fatal_error(multisample ? "Did not find any suitable pixelformats with multisampling, try without FSAA"
                              : "Did not find any suitable pixelformats without multisampling, try with FSAA");
    return 0;
  }
  // The one switch of the run, made by the demo window.
  if (window_kind(full, display.display_mode_index) == WINDOW_FULLSCREEN) change_display_mode(&mode);
  if (!make_context(demo_window)) return 0;
  gl_set_swap_interval(vsync_wanted);
  return 1;
}

void destroy_gl_window() {
  if (demo_window) {
    gl_context_delete(demo_window);
    window_destroy(demo_window);
    demo_window = nullptr;
  }
  // A fatal error before the demo window exists leaves the first one, which may hold the changed mode.
  tear_down_first_window();
  window_set_cursor_visible(1);
  if (restore_display) {
    int result = display_mode_restore();
    if (result != DISPLAY_CHANGE_SUCCESSFUL)
      warning_boxf("Error restoring display mode: %s", display_change_name(result));
  }
}
