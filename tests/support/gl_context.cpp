// Opens the shared test context through the real window set-up, with the recorder installed so
// that a failing step is reported to the test instead of ending the process.
// Leans on app/gl_window.h, gl/render_state.h and tests/support/error_recorder.h.
#include "support/gl_context.h"

#include "app/app.h"
#include "app/gl_window.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "gl/render_state.h"
#include "support/error_recorder.h"

#include <GL/gl.h>

namespace {

int opened_kind = GL_CONTEXT_COMPAT;
int opened_count = 0;
// The open window's settings: windowed, its size.
DisplaySettings opened_display;

// The window goes as a user's close would, without the quit it would ask for.
void close_context() {
  ignore_destroy = 1;
  destroy_gl_window();
  ignore_destroy = 0;
}

}  // namespace

bool gl_test_context_open(int width, int height, int kind) {
  if (demo_window && kind == opened_kind) return true;
  if (demo_window) close_context();
  error_recorder_install();
  opened_display = DisplaySettings();
  opened_display.fullscreen = 0;
  gl_context_choose(kind);
  opened_kind = kind;
  opened_count++;
  if (!create_gl_window(&opened_display, 16, WINDOW_CAPTION, 0, 0, main_window_proc)) return false;
  if (width > 0) opened_display.screen_width = width;
  if (height > 0) opened_display.screen_height = height;
  init_extensions(&opened_display);
  error_recorder_clear();
  return demo_window != nullptr;
}

int gl_test_context_count() { return opened_count; }

DisplaySettings gl_test_display() { return opened_display; }

void gl_read_pixel(int x, int y, unsigned char rgba[4]) {
  // Draws the layer still holds back go out before the pixel is read.
  flush_drawing();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
