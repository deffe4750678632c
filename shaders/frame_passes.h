// The frame composition's own passes: the tinted picture into the glow's half-size target, and the
// screen's picture (grain, glow and picture) in one pass over the band.
// Leans on gl/render_target.h; shaders/frame_passes.cpp draws through the composition's programs.
#pragma once

#include "gl/render_target.h"
#include "gl/texture.h"

// Two film-grain layers over black, one grain texel per screen pixel: each layer shifted by its own
// pair of band coordinates and blended by the tile's alpha times the layer's strength.
struct GrainLayers {
  Texture* tile;
  float scale[2];  // grain texels across and up the band
  float shift[2][2];
  float strength[2];
};

// Over the whole current target: picture times tint. Into a target of half the picture's size each
// pixel is the average of the four texels under it.
void glow_source_pass(const RenderTarget* picture, const float tint[4]);
// Over the viewport of the current target: the grain layers times glow, plus picture times tint;
// what blending the grain over black, multiplying by the glow and adding the picture would leave.
void compose_pass(const RenderTarget* picture, const RenderTarget* glow, const float tint[4], const GrainLayers& grain);
