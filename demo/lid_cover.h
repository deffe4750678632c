// The eyelids' shape as drawn, and whether a rectangle of the picture lies wholly under them.
// Pure arithmetic, no GL; the lids' coordinates run from -1 to 1 across the viewport.
// Leans on demo/scene_eye.h for the lids' shape.
#pragma once

#include "demo/scene_eye.h"

// Each lid's lens edge is a polyline of LID_STEPS segments across |x| <= b.
constexpr int LID_STEPS = 64;

// Vertex k (0 to LID_STEPS) of the lens edge: x, and the height whose sign the lid takes
// (a b ((1 + cos(pi x / b)) / 2)^0.65, with the float rounding the drawing has).
float lid_edge_x(float b, int k);
float lid_edge_height(float a, float b, int k);
// Whether the lids cover every point of [x0, x1] x [y0, y1] inside the viewport: the upper lid
// lies between the edge and y = 3 b, the lower one mirrored, and the sides beyond |x| = b.
bool lids_cover(const EyelidShape& lids, float x0, float x1, float y0, float y1);
// The rectangle of the viewport the lids leave open somewhere, as x0, x1, y0, y1; false when they
// cover all of it.
bool lids_open_box(const EyelidShape& lids, float box[4]);
