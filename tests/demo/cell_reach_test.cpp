// The cones' reach: on hostile layouts and on the show's own, no visible point where a cone wins
// the depth test (by the cone's own 16-sided distance) lies beyond that cone's reach or outside the
// cone as drawn with its rim pulled in.
#include "audio/spectrum.h"
#include "core/math.h"
#include "demo/cell_reach.h"
#include "demo/scene_eye.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

// The distance the cone's depth measures: its rim is a 16-gon of circumradius CONE_REACH with
// vertices at angles (i / 16) 2 pi from +y towards +x.
double cone_distance(double dx, double dy) {
  double most = -1e30;
  for (int k = 0; k < CONE_SIDES; k++) {
    double middle = (k + 0.5) * 2 * PI / CONE_SIDES;
    most = std::max(most, std::sin(middle) * dx + std::cos(middle) * dy);
  }
  return most / std::cos(PI / CONE_SIDES);
}

// Whether the cone's fan, with rim vertex j at rim[j] of its full length, covers the offset (dx, dy)
// from its apex.
bool fan_covers(const float* rim, double dx, double dy) {
  for (int side = 0; side < CONE_SIDES; side++) {
    double a0 = 2 * PI * side / CONE_SIDES, a1 = 2 * PI * (side + 1) / CONE_SIDES;
    double ux = CONE_REACH * rim[side] * std::sin(a0), uy = CONE_REACH * rim[side] * std::cos(a0);
    double vx = CONE_REACH * rim[side + 1] * std::sin(a1), vy = CONE_REACH * rim[side + 1] * std::cos(a1);
    double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-18) continue;
    double a = (dx * vy - dy * vx) / det, b = (ux * dy - uy * dx) / det;
    if (a >= -1e-9 && b >= -1e-9 && a + b <= 1 + 1e-9) return true;
  }
  return false;
}

// The show's view at 320x180: 16:9 square cells, scaled by `scale` and turned by `degrees`;
// `squash` < 1 narrows the picture's height as a 4:3 letterbox does.
CellView show_view(double scale, double degrees, double squash = 1.0) {
  double a = degrees * PI / 180, s = 0.5 * WIDTH * scale;
  CellView view = {{(float)(s * std::cos(a)), (float)(-s * std::sin(a)), (float)(squash * s * std::sin(a)),
                    (float)(squash * s * std::cos(a))},
                   {0.5f * WIDTH, 0.5f * HEIGHT},
                   {0, 0, (float)WIDTH, (float)HEIGHT}};
  return view;
}

// Every pixel centre, mapped into the cells' plane: every centre whose cone covers it and ties the
// nearest there within rounding must reach it.
typedef void (*ReachFunction)(const float* positions, int count, const CellView* view, float* reach, float* rims);

void expect_reach_holds(const std::vector<float>& positions, const CellView& view, const std::string& layout,
                        ReachFunction bound) {
  int count = (int)positions.size() / 3;
  std::vector<float> reach(count), rims(count * CONE_RIM);
  bound(positions.data(), count, &view, reach.data(), rims.data());
  const float* a = view.axes;
  double det = (double)a[0] * a[3] - (double)a[1] * a[2];
  int failures = 0;
  for (int j = 0; j < HEIGHT && failures < 5; j++)
    for (int i = 0; i < WIDTH && failures < 5; i++) {
      double wx = i + 0.5 - view.offset[0], wy = j + 0.5 - view.offset[1];
      double px = (a[3] * wx - a[1] * wy) / det, py = (-a[2] * wx + a[0] * wy) / det;
      // Only centres within 1 / cos(pi / 16) (squared: 1.0396) of the nearest true distance can win
      // by the cone's.
      std::vector<double> squared(count);
      double nearest_squared = 1e30;
      for (int c = 0; c < count; c++) {
        double dx = px - positions[c * 3], dy = py - positions[c * 3 + 1];
        squared[c] = dx * dx + dy * dy;
        nearest_squared = std::min(nearest_squared, squared[c]);
      }
      std::vector<int> near;
      for (int c = 0; c < count; c++)
        if (squared[c] <= 1.061 * nearest_squared + 1e-12) near.push_back(c);
      double nearest = 1e30;
      for (int c : near) nearest = std::min(nearest, cone_distance(px - positions[c * 3], py - positions[c * 3 + 1]));
      if (nearest >= CONE_REACH) continue;
      for (int c : near) {
        if (cone_distance(px - positions[c * 3], py - positions[c * 3 + 1]) > nearest + 1e-9) continue;
        double dx = px - positions[c * 3], dy = py - positions[c * 3 + 1];
        double true_distance = std::hypot(dx, dy);
        bool covered = fan_covers(rims.data() + c * CONE_RIM, dx, dy);
        if (true_distance <= reach[c] && covered) continue;
        ADD_FAILURE() << layout << ": the pixel (" << i << ", " << j << ") at (" << px << ", " << py
                      << ") is won by cell " << c << " at distance " << true_distance << " (reach " << reach[c]
                      << ")" << (covered ? "" : ", outside its drawn cone");
        failures++;
      }
    }
}

std::vector<float> ring(int count, double radius, bool even) {
  std::vector<float> positions = {0, 0, 0};
  rand_seed = 12345;
  for (int i = 1; i < count; i++) {
    double angle = even ? 2 * PI * i / (count - 1) : 2 * PI * frand();
    positions.insert(positions.end(), {(float)(radius * std::cos(angle)), (float)(radius * std::sin(angle)), 0});
  }
  return positions;
}

std::vector<float> corner_cluster(int count) {
  std::vector<float> positions;
  rand_seed = 777;
  for (int i = 0; i < count; i++) positions.insert(positions.end(), {0.9f + 0.1f * frand(), 0.45f + 0.1f * frand(), 0});
  return positions;
}

// Whole stacks of centres on one point, and a field with pairs that coincide.
std::vector<float> coincident() {
  std::vector<float> positions;
  for (int i = 0; i < 40; i++) positions.insert(positions.end(), {-0.3f, 0.1f, 0});
  for (int i = 0; i < 40; i++) positions.insert(positions.end(), {0.2f, -0.15f, 0});
  rand_seed = 4242;
  for (int i = 0; i < 100; i++) {
    float x = 2 * frand() - 1, y = frand() - 0.5f;
    positions.insert(positions.end(), {x, y, 0, x, y, 0});
  }
  return positions;
}

// The cones' area as drawn with these rims, over that of every cone drawn whole.
double drawn_share(const std::vector<float>& rims) {
  int count = (int)rims.size() / CONE_RIM;
  double area = 0;
  for (int cell = 0; cell < count; cell++)
    for (int side = 0; side < CONE_SIDES; side++) area += rims[cell * CONE_RIM + side] * rims[cell * CONE_RIM + side + 1];
  return area / (count * CONE_SIDES);
}

struct Bound {
  const char* name;
  ReachFunction reach;
};

// The quick bound searching the grid for every cell, and with the lists `kept` holds.
void searched_sectors(const float* positions, int count, const CellView* view, float* reach, float* rims) {
  cell_reach_by_sectors(positions, count, view, nullptr, reach, rims);
}
SectorMemory* kept = nullptr;
void kept_sectors(const float* positions, int count, const CellView* view, float* reach, float* rims) {
  cell_reach_by_sectors(positions, count, view, kept, reach, rims);
}

// The exact bound for software rasterizers and the quick one for GPUs must both hold.
const Bound BOUNDS[] = {{"neighbour cuts", cell_reach}, {"sectors", searched_sectors}};

TEST(CellReach, NoWinningPointLiesBeyondItsCellsReachOnHostileLayouts) {
  CellView square = show_view(1.0, 0.0);
  for (const Bound& b : BOUNDS) {
    SCOPED_TRACE(b.name);
    expect_reach_holds(ring(2000, 0.5, true), square, "every centre on the ring, evenly", b.reach);
    expect_reach_holds(ring(700, 0.5, false), show_view(1.0, 17.0), "every centre on the ring, at random", b.reach);
    expect_reach_holds(corner_cluster(400), square, "all in one corner", b.reach);
    expect_reach_holds({-0.1f, 0.0f, 0.0f, 0.1f, 0.05f, 0.0f}, square, "two centres", b.reach);
    expect_reach_holds({0.0f, 0.0f, 0.0f}, show_view(3.0, 45.0), "one centre, zoomed", b.reach);
    expect_reach_holds(coincident(), square, "coincident centres", b.reach);
    expect_reach_holds(coincident(), show_view(1.0, 30.0, 0.75), "coincident centres, letterboxed 4:3", b.reach);
  }
}

TEST(CellReach, NoWinningPointLiesBeyondItsCellsReachInTheShow) {
  const Bands bands = {{18.0f, 3.0f, 2.5f, 4.0f}};
  for (float t : {0.0f, 2.7f, 5.3f, 7.0f, 9.2f}) {
    update_cells(t, bands);
    float shrink = t > 8 ? 1 - (0.5f * (t - 8)) * (0.5f * (t - 8)) : 1;
    std::vector<float> positions(cell_positions(), cell_positions() + CELL_COUNT * 3);
    for (const Bound& b : BOUNDS)
      expect_reach_holds(positions, show_view(eye_zoom(t) * shrink, 30.0 * t),
                         std::string(b.name) + ": the show at " + std::to_string(t), b.reach);
  }
}

// Kept from frame to frame, the quick bound searches the grid for one cell in eight and bounds the
// others by the centres their last search found, wherever those have moved since: the contract holds
// frame after frame at 60 Hz, after jumps across the show and for another layout of the same count;
// and at 60 Hz the lists cost little fill over searching every cell.
TEST(CellReach, SectorListsKeptFromFrameToFrameStillHold) {
  SectorMemory memory = {};
  kept = &memory;
  const Bands bands = {{18.0f, 3.0f, 2.5f, 4.0f}};
  const CellView view = show_view(1.0, 150.0);
  std::vector<float> reach(CELL_COUNT), rims(CELL_COUNT * CONE_RIM), searched_rims(CELL_COUNT * CONE_RIM);
  for (int frame = 0; frame < 16; frame++) {
    update_cells(5.0f + 0.00225f * (float)frame, bands);
    kept_sectors(cell_positions(), CELL_COUNT, &view, reach.data(), rims.data());
  }
  searched_sectors(cell_positions(), CELL_COUNT, &view, reach.data(), searched_rims.data());
  EXPECT_LT(drawn_share(rims), 1.1 * drawn_share(searched_rims));
  update_cells(5.0f + 0.00225f * 16, bands);
  expect_reach_holds(std::vector<float>(cell_positions(), cell_positions() + CELL_COUNT * 3), view,
                     "the 17th frame at 60 Hz", kept_sectors);
  for (float t : {9.2f, 0.4f, 7.0f}) {
    update_cells(t, bands);
    float shrink = t > 8 ? 1 - (0.5f * (t - 8)) * (0.5f * (t - 8)) : 1;
    expect_reach_holds(std::vector<float>(cell_positions(), cell_positions() + CELL_COUNT * 3),
                       show_view(eye_zoom(t) * shrink, 30.0 * t), "a jump to " + std::to_string(t), kept_sectors);
  }
  expect_reach_holds(ring(CELL_COUNT, 0.5, false), show_view(1.0, 17.0), "another layout of as many centres",
                     kept_sectors);
  kept = nullptr;
}

// Both bounds are worth having: once the cells have gathered into the iris, most cones need a small
// part of their full reach, and the outer ring's cells, which own the dark corners, keep theirs.
TEST(CellReach, TheIrisNeedsLittleOfTheFullCones) {
  struct Case {
    Bound bound;
    float median_share;  // of CONE_REACH, the median cell's reach under it
    double area_share;   // of the full cones' area, the cones as drawn under it
  };
  // The sectors' reach is that of the widest sector, often the full cone's towards the pupil: only
  // their area is claimed.
  const Case cases[] = {{BOUNDS[0], 0.15f, 0.1}, {BOUNDS[1], 1.01f, 0.2}};
  update_cells(5.0f, Bands{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound.name);
    std::vector<float> reach(CELL_COUNT), rims(CELL_COUNT * CONE_RIM);
    CellView view = show_view(1.0, 150.0);
    c.bound.reach(cell_positions(), CELL_COUNT, &view, reach.data(), rims.data());
    std::vector<float> sorted = reach;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LT(sorted[CELL_COUNT / 2], c.median_share * CONE_REACH) << sorted[CELL_COUNT / 2];
    EXPECT_GE(sorted[CELL_COUNT - 1], CONE_REACH);
    EXPECT_LT(drawn_share(rims), c.area_share);
  }
}

TEST(CellReach, ADegenerateViewKeepsEveryConeWhole) {
  CellView flat = show_view(0.0, 0.0);
  for (const Bound& b : BOUNDS) {
    SCOPED_TRACE(b.name);
    std::vector<float> positions = ring(10, 0.5, true), reach(10), rims(10 * CONE_RIM);
    b.reach(positions.data(), 10, &flat, reach.data(), rims.data());
    for (float r : reach) EXPECT_GE(r, CONE_REACH);
    for (float share : rims) EXPECT_EQ(share, 1.0f);
  }
}

}  // namespace
