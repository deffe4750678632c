// The Voronoi eye: 2000 coloured cells drawn as depth-tested cones, gathering into an iris, seen
// through two black eyelids. Leans on demo/content.h (cone), demo/lid_cover.h (the lids), the
// spectrum bands and core/math.h; its cells and its generator are its own.
#pragma once

#include "audio/spectrum.h"
#include "demo/lid_cover.h"

#include <cstdint>

constexpr int CELL_COUNT = 2000;
constexpr uint32_t CELL_SEED = 0x10C37232;
// Where the first cells' colours are drawn from: the state the shared generator is in after the
// content set-up, from which the eye, the first scene to draw, has always taken them.
constexpr uint32_t CELL_FIRST_SEED = 0x57360000;

// Zoom of the picture: 41-fold at t = 0, easing out to 1 at t = 4.
float eye_zoom(float t);
EyelidShape eye_lids(float t);

// Cell centres for time t and the bass and mid bands (colours on the first call).
void update_cells(float t, Bands bands);
// The cells' colours and the cone batch, made ahead of the eye's first frame (which otherwise
// makes them).
void prepare_eye();
// x, y, z of each cell centre and r, g, b of each cell, as the last update left them.
const float* cell_positions();
const float* cell_colours();
// update_cells, then one cone per cell, cell 0 black; with lids (drawn in front of the cones
// beforehand), the cones they wholly hide are left out.
void draw_cells(float t, Bands bands, const LidEdge* lids);
// The black mask with an eye-shaped opening |x| < b, |y| < a b ((1 + cos(pi x / b)) / 2)^0.65.
void draw_eyelids(const LidEdge& lids);
// The same mask drawn nearest of all, into the depth buffer too (depth 0), whatever lies there:
// what is drawn after it with the depth test fails under the lids instead of being drawn and then
// covered, and the picture is the same as with the mask drawn last.
void draw_eyelids_in_front(const LidEdge& lids);
// The pixels of the current viewport the mask leaves open, a pixel to spare, as x, y, width,
// height ({0, 0, 0, 0} when it covers all): outside them the mask hides everything.
void lids_open_in_viewport(const LidEdge& lids, int open[4]);
