// What the X server shows of the demo window: one pixel read back from the window itself, so a
// test can tell a presented frame from a drawn but unpresented one.
// Leans on Xlib; works under Xvfb, not under SDL's offscreen driver.
#pragma once

#include "support/render_gl_fixture.h"

// RGB of the window pixel at GL window coordinates (origin bottom left), alpha 255; false when
// no X display or no window captioned "VORX: Umbrafold" is there.
bool shown_pixel(int x, int y, Rgba* out);
