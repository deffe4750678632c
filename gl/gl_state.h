// Small GL state operations everything else leans on: the default state block, the per-pass reset
// and clear-and-tint, the letterboxed viewport, the 2D set-up, state push/pop, the full-screen
// quad, the framebuffer-alpha check and the loading bar.
// Leans on gl/render_flags.h, the render-target stack and the display settings it is handed.
#pragma once

#include "gl/render_flags.h"

// Colour (0, 0, 0, 1). Passed by address to the reset operations it means "clear, but draw no
// tint": they compare the address, not the values.
extern const float opaque_black[4];

struct DisplaySettings;

// The full default state block; then the clear-and-tint block when clear_colour is not null.
void reset_gl_state(const float* clear_colour);
// Render flags 0, texturing off on all units, lighting and fog off, colour white, colour mask on;
// then the clear-and-tint block when clear_colour is not null.
void reset_pass_state(const float* clear_colour);
// Viewport, clear colour and depth; unless colour is opaque_black, add a full-screen quad of it.
void clear_and_tint(const float* colour);
// Viewport, colour cleared to (r, g, b, a) and depth to the far plane: the picture of an opaque
// full-screen fill without a fragment drawn.
void clear_to(float r, float g, float b, float a);
// The screen drawn on, as the shell's display settings describe it: its size and the share of it
// the 16:9 picture takes. set_viewport's band and picture_aspect follow the settings given last.
void set_screen(const DisplaySettings& display);
// The top render target's size, or on the screen the letterboxed 16:9 band.
void set_viewport();
// aspect_ratio / letterbox_scale of the screen's settings in double: 16/9 for every monitor choice.
double picture_aspect();
void ortho_2d();
void push_gl_state();
void pop_gl_state();
void draw_fullscreen_quad();
void begin_2d(RenderFlags flags);
// push_gl_state, then begin_2d with the flags.
void begin_saved_2d(RenderFlags flags);
// Texture-coordinate generation of Q, R, S and T off (on the active unit).
void disable_texgen();
void check_framebuffer_alpha();
void check_gl_error();
