// The letterboxed (or, on a screen wider than 16:9, pillarboxed) 16:9 viewport or the top render
// target's, the orthographic -1..1 set-up and the 2D set-up that overlays and target drawing start
// from.
// Leans on the render-target stack, the matrix stacks and the display settings it is handed.
#include "gl/gl_state.h"

#include "core/display_settings.h"
#include "gl/matrix_stack.h"
#include "gl/render_target.h"

#include "gl/pipeline.h"
#include "gl/render_state.h"

#include <cmath>

namespace {

// The settings of the screen drawn on; the defaults until the shell gives its own.
DisplaySettings screen;

}  // namespace

void set_screen(const DisplaySettings& display) { screen = display; }

// The products are taken in double from the single-precision scale and truncated, so that the
// band is the same pixel rows on every run. The side bands' share is rounded instead: it is the
// quotient of two sizes in pixels, and the picture between them is the screen's height times 16/9
// to the pixel, with the two bands equal where the difference allows.
void set_viewport() {
  if (target_depth > 0) {
    set_viewport_rect(0, 0, target_stack[target_depth]->width, target_stack[target_depth]->height);
    return;
  }
  double scale = screen.letterbox_scale;
  int band_height = static_cast<int>(screen.screen_height * scale);
  int bottom = static_cast<int>(screen.screen_height * (1.0 - scale) * 0.5);
  int band_width = static_cast<int>(std::lround(screen.screen_width * static_cast<double>(screen.pillarbox_scale)));
  set_viewport_rect((screen.screen_width - band_width) / 2, bottom, band_width, band_height);
}

// letterbox_scale is aspect_ratio / (16/9), so this is 16/9 (up to float rounding) whatever the
// monitor: the perspective matches the letterboxed band of set_viewport.
double picture_aspect() {
  return static_cast<double>(screen.aspect_ratio) / static_cast<double>(screen.letterbox_scale);
}

void ortho_2d() {
  set_viewport();
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_ortho(-1, 1, -1, 1, 1, -1);
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
}

void disable_texgen() {
  SavedState& s = change_state().saved;
  s.unit[s.active_unit].gen_enables = 0;
}

void begin_2d(RenderFlags flags) {
  apply_render_flags(flags | RF_NOCULL | RF_NODEPTHTEST);
  switch_off(SWITCH_LIGHTING);
  switch_off(SWITCH_FOG);
  disable_texgen();
  ortho_2d();
}
