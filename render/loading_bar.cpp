// The loading bar: one more step drawn and presented for every item content set-up makes,
// until start-up says loading is done.
// Leans on gl/gl_state.h (viewport), the platform layer's present of the current window and
// its quit signals, and core/errors.h for the way out.
#include "render/loading_bar.h"

#include "core/errors.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/render_state.h"
#include "platform/quit_signals.h"
#include "platform/video.h"

int loading_steps = 0;

namespace {

// 0 during start-up; while 0 the bar is drawn and presented as content is made.
int loading_done = 0;

constexpr float BAR_HALF_HEIGHT = 0.05f;

void bar_state() {
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_ortho(-1, 1, -1, 1, -1, 1);
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
  set_blend(BLEND_ONE, BLEND_ONE);
  switch_off(SWITCH_BLEND);
  switch_off(SWITCH_FOG);
  switch_off(SWITCH_LIGHTING);
  switch_off(SWITCH_TEXTURE_2D);
}

}  // namespace

void set_loading_done(int done) { loading_done = done; }

// Past LOADING_STEPS_FULL steps the bar runs beyond the right edge and is simply clipped.
void loading_step() {
  if (loading_done) return;
  // Loading runs no message loop: a quit signal is taken here, between the items it makes, so
  // that it ends the program within a step, with the display mode given back.
  if (quit_signal_received()) leave_now(0);
  set_clear_colour(0, 0, 0, 0);
  clear_colour_buffer();
  set_viewport();
  set_colour(1, 1, 1, 1);
  bar_state();
  float right = static_cast<float>(static_cast<double>(loading_steps) / LOADING_STEPS_FULL * 2 - 1);
  draw_begin(PRIM_QUADS);
  draw_vertex2(-1, BAR_HALF_HEIGHT);
  draw_vertex2(right, BAR_HALF_HEIGHT);
  draw_vertex2(right, -BAR_HALF_HEIGHT);
  draw_vertex2(-1, -BAR_HALF_HEIGHT);
  draw_end();
  flush_drawing();
  gl_swap_current_window();
  loading_steps += 1;
}
