// The eyelids' shape as drawn, and whether a rectangle of the picture lies wholly under them.
// Pure arithmetic, no GL; the lids' coordinates run from -1 to 1 across the viewport.
// Leans on nothing but the standard library.
#pragma once

// The opening of the lids: a sets its height (a <= 0 closes it), b its width.
struct EyelidShape {
  float a;
  float b;
};

// Each lid's lens edge is a polyline of LID_STEPS segments across |x| <= b.
constexpr int LID_STEPS = 64;

// The lens edge of one shape of the lids, as drawn: vertex k at x[k], and the height whose sign
// each lid takes, a b ((1 + cos(pi x / b)) / 2)^0.65 with the float rounding the drawing has.
// Made once per frame and shared by the drawing and by the tests of what the lids hide.
struct LidEdge {
  EyelidShape lids;
  float x[LID_STEPS + 1];
  float height[LID_STEPS + 1];
};
LidEdge lid_edge(const EyelidShape& lids);
// Whether the lids cover every point of [x0, x1] x [y0, y1] inside the viewport: the upper lid
// lies between the edge and y = 3 b, the lower one mirrored, and the sides beyond |x| = b.
bool lids_cover(const LidEdge& edge, float x0, float x1, float y0, float y1);
// The rectangle of the viewport the lids leave open somewhere, as x0, x1, y0, y1; false when they
// cover all of it.
bool lids_open_box(const LidEdge& edge, float box[4]);
// The same rectangle in the pixels of a viewport (x, y, width, height), grown by `margin` pixels on
// every side and kept inside the viewport, as x, y, width, height: every pixel outside it lies wholly
// under the lids. False when they cover the whole viewport.
bool lids_open_pixels(const LidEdge& edge, const int viewport[4], int margin, int rect[4]);
