// The full-screen post passes over a render target's colour: a separable blur (used for the glow)
// and an outline (edge) image that every scene composes its picture with.
// Leans on shaders/shader_program.h, gl/render_target.h and gl/gl_state.h.
#pragma once

#include "gl/render_flags.h"
#include "gl/render_target.h"
#include "gl/texture.h"

// Blurs source in place through temp.
void blur_pass(RenderTarget* source, RenderTarget* temp, float bias, float scale);
// Clears the current target's colour and draws the outline image of source into it. `live`, when
// given, is a rectangle of source pixels (x, y, width, height) outside which source is black: with
// bias 0 and a target of source's size the pass then draws only near it and clears the rest to
// opaque black, which is what it draws over black.
void outline_pass(RenderTarget* source, float radius, float bias, float scale, float cthru,
                  const int* live = nullptr);
