// Opens the real context through the shell's window set-up with the recorder installed and prints
// every recorded warning, one per line, so a test can run it under different driver overrides; a
// fatal error ends it with the error's line on stderr.
#include "app/app.h"
#include "app/gl_window.h"
#include "core/display_settings.h"
#include "core/errors.h"
#include "platform/video.h"
#include "support/error_recorder.h"

#include <cstdio>
#include <cstdlib>

// The checks it probes are the compatibility context's: a core or ES context has the features by
// definition and is not asked.
int main() {
  error_recorder_install();
  gl_context_choose(GL_CONTEXT_COMPAT);
  DisplaySettings display;
  display.fullscreen = 0;
  display.antialias = getenv("PROBE_ANTIALIAS") ? 1 : 0;
  if (!create_gl_window(&display, 16, WINDOW_CAPTION, 0, 0, main_window_proc)) {
    printf("no window\n");
    return 1;
  }
  init_extensions(&display);
  for (const RecordedError& entry : recorded_errors())
    printf("warning|%s\n", entry.text.c_str());
  printf("antialias=%d\n", display.antialias);
  destroy_gl_window();
  return 0;
}
