// How far each cone of the Voronoi eye must reach: a safe bound, per cell, on the distance from its
// centre to any visible point where its cone can win the depth test, and on how far each of its
// rim vertices must reach for its fan to cover them. Pure arithmetic, no GL.
// Leans on nothing but the standard library.
#pragma once

#include <vector>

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

// A cone's rim vertices (the fan's vertices after its apex; the last closes the rim onto the first).
constexpr int CONE_RIM = CONE_SIDES + 1;

// For each of `count` centres (x, y, z triples; z is ignored): the radius, in the cells' units, that
// its cone must keep so that every visible pixel shows the same cell as with full cones. 0 means the
// cell wins nowhere in view (its cone may be left out); CONE_REACH or more means the full cone.
// rims[i * CONE_RIM + j] is the share of its full length (0 to 1, from the apex) that rim vertex j
// of cell i's cone needs: a fan drawn with its rim pulled in so covers every pixel the cell can win,
// and since each pulled-in triangle lies on its full triangle's plane, it writes the same depths.
void cell_reach(const float* positions, int count, const CellView* view, float* reach, float* rims);
// What the quick bound below keeps from one frame to the next: for each cell, the few centres that
// bounded it at its last search of the neighbour grid. One per array of centres, owned by the
// caller; a value-initialised one holds nothing.
struct SectorMemory {
  int count;               // cells the lists are for: another count starts them afresh
  int next_slice;          // the slice of the cells searched next
  std::vector<int> lists;  // a fixed number of centre indices per cell, -1 after the last
};

// The same contract, bounded more loosely for a small part of the work: per sector of 45 degrees
// around each centre, from its nearer neighbours there. For rasterizers to which fill is cheap and
// the CPU's time per frame is what counts. Each call searches the grid around one slice of the cells
// (every cell when memory is null or new) and bounds the others by the centres their last search
// found, wherever those are now: any centre bounds the sector it lies in, so the contract holds
// whatever moved, and only where cells moved far since is the bound looser than a search's.
void cell_reach_by_sectors(const float* positions, int count, const CellView* view, SectorMemory* memory,
                           float* reach, float* rims);
