// The stage: an off-screen framebuffer of a display mode's size that stands for a window on a
// display that cannot take the mode, and its scaled copy onto the window at each present.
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
// Scales the stage over the whole window framebuffer (drawable_width x drawable_height) with
// linear filtering; the GL bindings, scissor and colour mask are as they were afterwards.
void stage_present(const Stage* stage, int drawable_width, int drawable_height);
