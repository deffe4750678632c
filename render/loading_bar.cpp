// The loading bar: one more step drawn and presented for every item content set-up makes,
// until start-up raises loading_done.
// Leans on gl/gl_state.h (viewport), the platform layer's present of the current window and
// its quit signals, and core/errors.h for the way out.
#include "render/loading_bar.h"

#include "core/errors.h"
#include "core/run_state.h"
#include "gl/gl_state.h"
#include "platform/quit_signals.h"
#include "platform/video.h"

#include <GL/gl.h>

int loading_steps = 0;

namespace {

constexpr float BAR_HALF_HEIGHT = 0.05f;

void bar_state() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
}

}  // namespace

// Past LOADING_STEPS_FULL steps the bar runs beyond the right edge and is simply clipped.
void loading_step() {
  if (loading_done) return;
  // Loading runs no message loop: a quit signal is taken here, between the items it makes, so
  // that it ends the program within a step, with the display mode given back.
  if (quit_signal_received()) leave_now(0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  set_viewport();
  glColor4f(1, 1, 1, 1);
  bar_state();
  float right = static_cast<float>(static_cast<double>(loading_steps) / LOADING_STEPS_FULL * 2 - 1);
  glBegin(GL_QUADS);
  glVertex2f(-1, BAR_HALF_HEIGHT);
  glVertex2f(right, BAR_HALF_HEIGHT);
  glVertex2f(right, -BAR_HALF_HEIGHT);
  glVertex2f(-1, -BAR_HALF_HEIGHT);
  glEnd();
  gl_swap_current_window();
  loading_steps += 1;
}
