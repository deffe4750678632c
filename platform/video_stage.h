// The stage: an off-screen framebuffer of a display mode's size that stands for a window on a
// display that cannot take the mode, and its scaled copy onto the window at each present: uniform,
// as a monitor set to keep the aspect shows a mode, between opaque black bands.
// Leans on the GL context current on the window; used only by video_sdl.cpp.
#pragma once

struct Stage {
  unsigned framebuffer;  // what the program draws into instead of the window's framebuffer
  unsigned colour;
  unsigned depth;
  unsigned resolve_framebuffer;  // with multisampling: the samples averaged here before scaling
  unsigned resolve_colour;
  int width, height;
};

// Makes the stage in the current context, cleared to black and bound for drawing; 0 when the
// context lacks framebuffer blits or the framebuffer is incomplete.
int stage_create(Stage* stage, int width, int height, int depth_bits, int samples);
void stage_delete(Stage* stage);
// The part of a drawable_width x drawable_height window the stage is scaled to: as large as fits
// with the stage's shape, centred (x, y from the bottom-left corner).
struct StageRect {
  int x, y, width, height;
};
StageRect stage_fit(int stage_width, int stage_height, int drawable_width, int drawable_height);
// Scales the stage uniformly into stage_fit's part of the window framebuffer with linear filtering,
// the rest opaque black; the GL bindings, scissor, colour mask and clear colour are as they were
// afterwards.
void stage_present(const Stage* stage, int drawable_width, int drawable_height);

// Whether the window framebuffer of the current context has alpha of its own.
int window_has_alpha();
// Sets the alpha of the whole window framebuffer to 1, colours untouched, before it is presented
// to a compositor that blends by it: the picture's letterbox is cleared to alpha 0. The GL
// bindings, scissor, colour mask and clear colour are as they were afterwards.
void window_make_opaque();
