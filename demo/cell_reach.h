// How far each cone of the Voronoi eye must reach: a safe bound, per cell, on the distance from its
// centre to any visible point where its cone can win the depth test. Pure arithmetic, no GL.
// Leans on nothing but the standard library.
#pragma once

// Rim radius of the cone (demo/content.h draws it): beyond this a cone covers nothing.
constexpr float CONE_REACH = 0.25f;
// The cone's rim is a 16-gon, so its depth grows with the polygon's distance, which exceeds the
// true distance by up to 1 / cos(pi / 16).
constexpr int CONE_SIDES = 16;

// The cells' plane seen in the viewport: window = axes * (x, y) + offset, in pixels; the viewport's
// lower-left corner and size in pixels.
struct CellView {
  float axes[4];  // row-major 2x2: window x = axes[0] x + axes[1] y, window y = axes[2] x + axes[3] y
  float offset[2];
  float viewport[4];
};

// Window-space box (pixels, lower-left corner and size) that holds every pixel within `reach` of
// a cell centre, with a pixel to spare.
struct PixelBox {
  int x, y, width, height;
};

// For each of `count` centres (x, y, z triples; z is ignored): the radius, in the cells' units, that
// its cone must keep so that every visible pixel shows the same cell as with full cones. 0 means the
// cell wins nowhere in view (its cone may be left out); CONE_REACH or more means the full cone.
void cell_reach(const float* positions, int count, const CellView* view, float* reach);
PixelBox reach_box(const CellView* view, const float* centre, float reach);
