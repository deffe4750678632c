// Off-screen render targets (EXT framebuffer objects) and the 256-entry stack that says where
// drawing goes; the bottom entry stands for the screen.
// Leans on gl/gl_state.h, gl/texture.h and the framebuffer-object entry points of gl/gl_procs.h.
#pragma once

#include "gl/render_flags.h"
#include "gl/texture.h"

struct RenderTarget {
  unsigned int fbo;       // the window's framebuffer (0 unless the mode is scaled) in the screen entry
  unsigned int depth_rb;  // depth renderbuffer; 0 in the screen entry
  unsigned int color_tex; // RGBA texture, nearest filtering, no mipmaps; 0 in the screen entry
  int width;
  int height;
};

constexpr int TARGET_STACK_SIZE = 256;
extern RenderTarget* target_stack[TARGET_STACK_SIZE];
extern int target_depth;  // index of the top entry; 0 when only the screen is there

struct DisplaySettings;

// The stack with only the screen of these settings on it; set_screen takes them too.
void init_render_targets(const DisplaySettings& display);
RenderTarget* create_render_target(int width, int height);
// Reports every status but complete through fatal_error, with the status's own text.
void check_framebuffer_status();
// The text check_framebuffer_status reports for a status; null for a complete framebuffer.
const char* framebuffer_status_text(unsigned int status);
void push_render_target(RenderTarget* target);
void pop_render_target();
void draw_render_target(RenderTarget* target, float alpha, RenderFlags flags);
// Binds the target's colour on texture unit 0 to 3 and leaves that unit selected.
void bind_render_target(RenderTarget* target, int unit, RenderFlags flags);
