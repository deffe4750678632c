// How far each cone of the Voronoi eye must reach. A cone wins a pixel only where its centre is
// nearest by the cone's own (16-gon) distance, so each cell's reach is bounded by clipping the
// visible window, in the cells' plane, with one half-plane per neighbour that holds every point
// where the cell can still win, then taking the farthest corner of what is left, overall and on
// each side of the cone's fan.
// Leans on platform/parallel.h to share the cells out among the cores.
#include "demo/cell_reach.h"

#include "platform/parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
// sin^2 of half a side's angle: a point can beat a neighbour only where its true distance is at most
// 1 / cos(pi / 16) times the neighbour's, an Apollonius circle that a half-plane is fitted to below.
const float SLACK = (float)(std::sin(PI / CONE_SIDES) * std::sin(PI / CONE_SIDES));
// Depth rounding and sub-pixel snapping (1/256 pixel here, 1/16 on old hardware) move a cone's
// depth by well under an eighth of a pixel's worth; the window is widened and every half-plane
// pushed out by these amounts, in pixels.
constexpr float DEPTH_SLACK_PIXELS = 0.25f;
constexpr float WINDOW_MARGIN_PIXELS = 1.0f;
// Sutherland-Hodgman on a convex polygon adds at most one corner per cut; a cut that would pass this
// is skipped, which only leaves the bound larger.
constexpr int MAX_CORNERS = 64;
// Rough number of centres per bucket of the neighbour grid, and its largest side.
constexpr float CENTRES_PER_BUCKET = 1.0f;
constexpr int MAX_BUCKETS_PER_SIDE = 256;
// At most this many neighbours cut a cell's region, and at most this many rounds of cuts by them
// (see one_reach).
constexpr int MAX_NEIGHBOURS = 96;
constexpr int MAX_PASSES = 3;
// The reach of a cone left whole.
constexpr float FULL_REACH = 2.0f * CONE_REACH;

struct Polygon {
  int count;
  float x[MAX_CORNERS];
  float y[MAX_CORNERS];
};

// Keeps the part of the polygon where nx * x + ny * y <= limit; false when all of it was kept.
bool cut(Polygon* polygon, float nx, float ny, float limit) {
  int n = polygon->count;
  float d[MAX_CORNERS];
  bool outside = false;
  for (int i = 0; i < n; i++) {
    d[i] = nx * polygon->x[i] + ny * polygon->y[i] - limit;
    outside |= d[i] > 0;
  }
  if (!outside) return false;
  Polygon out;
  out.count = 0;
  for (int i = 0; i < n; i++) {
    int j = i + 1 < n ? i + 1 : 0;
    float xi = polygon->x[i], yi = polygon->y[i], xj = polygon->x[j], yj = polygon->y[j];
    float di = d[i], dj = d[j];
    if (di <= 0) {
      if (out.count == MAX_CORNERS) return false;
      out.x[out.count] = xi;
      out.y[out.count++] = yi;
    }
    if ((di < 0 && dj > 0) || (di > 0 && dj < 0)) {
      if (out.count == MAX_CORNERS) return false;
      float s = di / (di - dj);
      out.x[out.count] = xi + s * (xj - xi);
      out.y[out.count++] = yi + s * (yj - yi);
    }
  }
  // Only the corners in use are copied: the polygon has room for many more.
  polygon->count = out.count;
  std::copy(out.x, out.x + out.count, polygon->x);
  std::copy(out.y, out.y + out.count, polygon->y);
  return true;
}

float farthest_corner(const Polygon& polygon, float cx, float cy) {
  float most = 0;
  for (int i = 0; i < polygon.count; i++) {
    float dx = polygon.x[i] - cx, dy = polygon.y[i] - cy;
    most = std::max(most, dx * dx + dy * dy);
  }
  // Rounding of the square root is far below the slack added to every reach.
  return std::sqrt(most);
}

// The view in the cells' plane: the window's four corners mapped back, and the cells' length of
// one pixel in the direction where pixels are largest.
struct Plane {
  Polygon window;
  float pixel;
  bool valid;
};

Plane plane_of(const CellView* view) {
  Plane plane = {};
  const float* a = view->axes;
  double det = (double)a[0] * a[3] - (double)a[1] * a[2];
  double squares = (double)a[0] * a[0] + (double)a[1] * a[1] + (double)a[2] * a[2] + (double)a[3] * a[3];
  double largest = std::sqrt(0.5 * (squares + std::sqrt(std::max(0.0, squares * squares - 4 * det * det))));
  if (!std::isfinite(det) || std::fabs(det) < 1e-12 || !(largest > 0)) return plane;
  plane.pixel = (float)(largest / std::fabs(det));
  float m = WINDOW_MARGIN_PIXELS;
  float wx[4] = {view->viewport[0] - m, view->viewport[0] + view->viewport[2] + m,
                 view->viewport[0] + view->viewport[2] + m, view->viewport[0] - m};
  float wy[4] = {view->viewport[1] - m, view->viewport[1] - m, view->viewport[1] + view->viewport[3] + m,
                 view->viewport[1] + view->viewport[3] + m};
  plane.window.count = 4;
  for (int i = 0; i < 4; i++) {
    double px = wx[i] - view->offset[0], py = wy[i] - view->offset[1];
    plane.window.x[i] = (float)((a[3] * px - a[1] * py) / det);
    plane.window.y[i] = (float)((-a[2] * px + a[0] * py) / det);
  }
  plane.valid = std::isfinite(plane.pixel) && std::isfinite(plane.window.x[0]) && std::isfinite(plane.window.y[0]);
  return plane;
}

// Centres sorted into square buckets, so that neighbours come ring by ring, nearest rings first.
struct Buckets {
  float min_x, min_y, size;
  int columns, rows;
  std::vector<int> first;  // columns * rows + 1 offsets into `members`
  std::vector<int> members;
};

int bucket_column(const Buckets& b, float x) {
  return std::clamp((int)std::floor((x - b.min_x) / b.size), 0, b.columns - 1);
}
int bucket_row(const Buckets& b, float y) { return std::clamp((int)std::floor((y - b.min_y) / b.size), 0, b.rows - 1); }

Buckets sort_into_buckets(const float* positions, int count, float centres_per_bucket) {
  Buckets b;
  float max_x = positions[0], max_y = positions[1];
  b.min_x = max_x;
  b.min_y = max_y;
  for (int i = 1; i < count; i++) {
    b.min_x = std::min(b.min_x, positions[i * 3]);
    max_x = std::max(max_x, positions[i * 3]);
    b.min_y = std::min(b.min_y, positions[i * 3 + 1]);
    max_y = std::max(max_y, positions[i * 3 + 1]);
  }
  float width = max_x - b.min_x, height = max_y - b.min_y;
  float size = std::sqrt(std::max(width * height, 1e-12f) * centres_per_bucket / (float)count);
  size = std::max({size, width / MAX_BUCKETS_PER_SIDE, height / MAX_BUCKETS_PER_SIDE, 1e-6f});
  b.size = size;
  b.columns = std::min(MAX_BUCKETS_PER_SIDE, (int)(width / size) + 1);
  b.rows = std::min(MAX_BUCKETS_PER_SIDE, (int)(height / size) + 1);
  std::vector<int> bucket(count);
  b.first.assign(b.columns * b.rows + 1, 0);
  for (int i = 0; i < count; i++) {
    bucket[i] = bucket_row(b, positions[i * 3 + 1]) * b.columns + bucket_column(b, positions[i * 3]);
    b.first[bucket[i] + 1]++;
  }
  for (size_t k = 1; k < b.first.size(); k++) b.first[k] += b.first[k - 1];
  b.members.resize(count);
  std::vector<int> filled(b.first.begin(), b.first.end() - 1);
  for (int i = 0; i < count; i++) b.members[filled[bucket[i]]++] = i;
  return b;
}

struct Neighbour {
  float distance;
  int index;
};

// Calls visit(other) for each centre in the buckets at Chebyshev distance `ring` from (column, row),
// row by row.
template <typename Visit>
void visit_ring(const Buckets& b, int column, int row, int ring, Visit visit) {
  for (int r = row - ring; r <= row + ring; r++) {
    if (r < 0 || r >= b.rows) continue;
    int step = (r == row - ring || r == row + ring) ? 1 : 2 * ring;
    for (int c = column - ring; c <= column + ring; c += std::max(step, 1)) {
      if (c < 0 || c >= b.columns) continue;
      int bucket = r * b.columns + c;
      for (int k = b.first[bucket]; k < b.first[bucket + 1]; k++) visit(b.members[k]);
    }
  }
}

// Adds the centres in the buckets at Chebyshev distance `ring` from (column, row).
void ring_neighbours(const Buckets& b, const float* positions, int self, int column, int row, int ring,
                     std::vector<Neighbour>* out) {
  float cx = positions[self * 3], cy = positions[self * 3 + 1];
  visit_ring(b, column, row, ring, [&](int other) {
    if (other == self) return;
    float dx = positions[other * 3] - cx, dy = positions[other * 3 + 1] - cy;
    out->push_back({std::sqrt(dx * dx + dy * dy), other});
  });
}

// Where this cell's cone could win, cut by one neighbour at distance d (from the list). With
// r the farthest the region reaches so far, a point within r that the cell can win lies at most
// d / 2 + r^2 sin^2(pi / 16) / (2 d) along the direction (the Apollonius circle of ratio
// 1 / cos(pi / 16) met by the circle of radius r), plus the depth slack magnified as a difference of
// distances turned into a difference of squares. Coincident centres tie everywhere: no cut.
void cut_by_neighbour(Polygon* region, float* radius, float cx, float cy, float nx, float ny, float d, float slack) {
  float dx = nx - cx, dy = ny - cy;
  if (!(d > 0)) return;
  float r = *radius;
  float along = 0.5f * d + r * r * SLACK / (2.0f * d) + slack * (2.0f * r + d) / (2.0f * d);
  if (!(along < r)) return;
  float ux = dx / d, uy = dy / d;
  if (cut(region, ux, uy, ux * cx + uy * cy + along)) *radius = farthest_corner(*region, cx, cy);
}

// One round of cuts by neighbours [first, end) of the list; false once nothing is left.
bool cut_by_neighbours(Polygon* region, float* radius, const float* positions, int self,
                       const std::vector<Neighbour>& neighbours, size_t first, size_t end, float slack) {
  float cx = positions[self * 3], cy = positions[self * 3 + 1];
  for (size_t k = first; k < end && region->count > 0; k++) {
    // A neighbour's half-plane lies at least half its distance out: beyond the region's reach it
    // cannot cut.
    if (0.5f * neighbours[k].distance >= *radius) continue;
    cut_by_neighbour(region, radius, cx, cy, positions[neighbours[k].index * 3], positions[neighbours[k].index * 3 + 1],
                     neighbours[k].distance, slack);
  }
  return region->count > 0;
}

// The outward normals of the octagon circumscribed about a disc.
struct Octagon {
  float nx[8], ny[8];
};

Octagon make_octagon() {
  Octagon octagon;
  for (int k = 0; k < 8; k++) {
    octagon.nx[k] = (float)std::cos(k * PI / 4);
    octagon.ny[k] = (float)std::sin(k * PI / 4);
  }
  return octagon;
}

const Octagon OCTAGON = make_octagon();

// The disc the cone can cover at all, as a circumscribed octagon.
void cut_to_cone(Polygon* region, float cx, float cy, float reach) {
  for (int k = 0; k < 8; k++) {
    float nx = OCTAGON.nx[k], ny = OCTAGON.ny[k];
    cut(region, nx, ny, nx * cx + ny * cy + reach);
  }
}

// The fan's triangle `side` lies between rim directions side and side + 1 (at angles side / 16
// turns from +y towards +x): where n0 . p <= 0 and n1 . p <= 0, p taken from the apex.
struct SideLines {
  float n0x[CONE_SIDES], n0y[CONE_SIDES], n1x[CONE_SIDES], n1y[CONE_SIDES];
};

SideLines make_side_lines() {
  SideLines lines;
  for (int side = 0; side < CONE_SIDES; side++) {
    double a0 = 2.0 * PI * side / CONE_SIDES, a1 = 2.0 * PI * (side + 1) / CONE_SIDES;
    lines.n0x[side] = (float)-std::cos(a0);
    lines.n0y[side] = (float)std::sin(a0);
    lines.n1x[side] = (float)std::cos(a1);
    lines.n1y[side] = (float)-std::sin(a1);
  }
  return lines;
}

const SideLines SIDE_LINES = make_side_lines();

// The farthest point from the centre of the part of the region (its corners taken from the centre)
// inside the fan's triangle `side`, its two sides pushed out by `margin`; -1 when that part is
// empty. That part's corners are the region's corners inside both sides and the points where the
// region's edges cross a side inside the other (and where the sides meet, next to the apex, never
// the farthest). cx and cy only scale the rounding tolerance.
float farthest_in_side(const Polygon& region, float cx, float cy, int side, float margin) {
  float ax = SIDE_LINES.n0x[side], ay = SIDE_LINES.n0y[side];
  float bx = SIDE_LINES.n1x[side], by = SIDE_LINES.n1y[side];
  // Crossing points computed on a side may land a rounding error outside the other.
  const float tolerance = 1e-6f * (1.0f + std::fabs(cx) + std::fabs(cy)) + 1e-3f * margin;
  int n = region.count;
  float e0[MAX_CORNERS], e1[MAX_CORNERS];
  for (int i = 0; i < n; i++) {
    e0[i] = ax * region.x[i] + ay * region.y[i] - margin;
    e1[i] = bx * region.x[i] + by * region.y[i] - margin;
  }
  float most = -1.0f;
  for (int i = 0; i < n; i++) {
    int j = i + 1 < n ? i + 1 : 0;
    float px = region.x[i], py = region.y[i], qx = region.x[j], qy = region.y[j];
    float p0 = e0[i], p1 = e1[i], q0 = e0[j], q1 = e1[j];
    if (p0 <= 0 && p1 <= 0) most = std::max(most, px * px + py * py);
    if ((p0 < 0 && q0 > 0) || (p0 > 0 && q0 < 0)) {
      float t = p0 / (p0 - q0), x = px + t * (qx - px), y = py + t * (qy - py);
      if (bx * x + by * y - margin <= tolerance) most = std::max(most, x * x + y * y);
    }
    if ((p1 < 0 && q1 > 0) || (p1 > 0 && q1 < 0)) {
      float t = p1 / (p1 - q1), x = px + t * (qx - px), y = py + t * (qy - py);
      if (ax * x + ay * y - margin <= tolerance) most = std::max(most, x * x + y * y);
    }
  }
  return most < 0 ? -1.0f : std::sqrt(most);
}

// A rim vertex serves the fan's triangles on both its sides.
void rims_from_sides(const float* side_share, float* rim) {
  rim[0] = rim[CONE_SIDES] = std::max(side_share[CONE_SIDES - 1], side_share[0]);
  for (int j = 1; j < CONE_SIDES; j++) rim[j] = std::max(side_share[j - 1], side_share[j]);
}

// Each triangle of the fan needs its rim where it holds the region's farthest point on its side,
// with a pixel to spare (the chord between two rim vertices lies cos(pi / 16) of their distance
// from the apex).
void rim_shares(const Polygon& region, float cx, float cy, float pixel, float* rim) {
  const float chord = CONE_REACH * (float)std::cos(PI / CONE_SIDES);
  Polygon corners;
  corners.count = region.count;
  for (int i = 0; i < region.count; i++) {
    corners.x[i] = region.x[i] - cx;
    corners.y[i] = region.y[i] - cy;
  }
  float side_share[CONE_SIDES];
  for (int side = 0; side < CONE_SIDES; side++) {
    float farthest = farthest_in_side(corners, cx, cy, side, pixel);
    side_share[side] = farthest < 0 ? 0.0f : std::min(1.0f, (farthest + pixel) / chord);
  }
  rims_from_sides(side_share, rim);
}

float one_reach(const float* positions, int self, const Buckets& b, const Plane& plane,
                std::vector<Neighbour>* scratch, float* rim) {
  float cx = positions[self * 3], cy = positions[self * 3 + 1];
  float slack = DEPTH_SLACK_PIXELS * plane.pixel;
  Polygon region = plane.window;
  std::fill(rim, rim + CONE_RIM, 0.0f);
  cut_to_cone(&region, cx, cy, CONE_REACH + slack);
  if (region.count == 0) return 0.0f;
  int column = bucket_column(b, cx), row = bucket_row(b, cy);
  int rings = std::max(b.columns, b.rows);
  float radius = farthest_corner(region, cx, cy);
  // The neighbours come ring by ring of buckets and cut as they come. A centre in ring q lies at
  // least q - 1 buckets away, so once half of that passes the region's reach no farther centre can
  // cut. Cutting by fewer than all of them only leaves the bound larger, never wrong, so their
  // count is capped.
  scratch->clear();
  for (int ring = 0; ring <= rings && (int)scratch->size() < MAX_NEIGHBOURS; ring++) {
    if (ring >= 2 && 0.5f * (float)(ring - 1) * b.size >= radius) break;
    size_t first = scratch->size();
    ring_neighbours(b, positions, self, column, row, ring, scratch);
    if (!cut_by_neighbours(&region, &radius, positions, self, *scratch, first, scratch->size(), slack)) return 0.0f;
  }
  // The first cuts are made while the region is still wide, where a neighbour's half-plane must
  // leave much room; once it has shrunk the same neighbours cut closer, so they go again while that
  // still helps.
  for (int pass = 1; pass < MAX_PASSES; pass++) {
    float before = radius;
    if (!cut_by_neighbours(&region, &radius, positions, self, *scratch, 0, scratch->size(), slack)) return 0.0f;
    if (radius > 0.9f * before) break;
  }
  if (region.count == 0) return 0.0f;
  rim_shares(region, cx, cy, plane.pixel, rim);
  return farthest_corner(region, cx, cy) + slack;
}

// The quick bound: the directions around a centre fall into eight sectors of 45 degrees (standard
// angles from +x), each the span of two of the fan's triangles. A point the cell wins in a sector
// lies, along the direction of any neighbour in that sector, no farther out than the neighbour's
// cut allows (cut_by_neighbour), and that direction is within 45 degrees of the point's; so the
// point's distance is at most sqrt(2) times that, which each neighbour's bound tightens in turn.
constexpr int SECTORS = 8;
constexpr int SECTOR_NEIGHBOURS = 16;
// The most centres a cell's list keeps from its search: the first it met, nearest rings first, in
// every sector (where nothing moved, the list gives the search's own bounds; where one has moved
// across into the next sector, it bounds that one).
constexpr int SECTOR_LIST = 24;
// A frame searches the grid for one cell in this many (every this-many-th cell, so that each core
// gets its share of the searches); the others are bounded by their lists.
constexpr int SEARCH_SLICES = 8;
// Finer buckets than the cuts', so that the first rings hold the nearest few neighbours.
constexpr float SECTOR_CENTRES_PER_BUCKET = 0.25f;
constexpr float SQRT2 = 1.41421356f;

int sector_of(float dx, float dy) {
  if (dy >= 0) {
    if (dx >= 0) return dx >= dy ? 0 : 1;
    return -dx <= dy ? 2 : 3;
  }
  if (dx < 0) return -dx >= -dy ? 4 : 5;
  return dx <= -dy ? 6 : 7;
}

// The farthest a point the cell wins in a neighbour's sector can lie, given that none lies beyond
// r: the bound sqrt(2) along(r) (along as in cut_by_neighbour) applies again with r set to it, and
// so down to the smaller root of sqrt(2) along(r) = r, a quadratic in r; unless r lies beyond the
// larger root, where the neighbour proves nothing. Rounding of the roots is covered by the slack.
float sector_bound(float r, float d, float slack) {
  float a = SQRT2 * SLACK / (2.0f * d), b = SQRT2 * slack / d - 1.0f, c = SQRT2 * 0.5f * (d + slack);
  float discriminant = b * b - 4.0f * a * c;
  if (!(discriminant > 0)) return r;
  float root = std::sqrt(discriminant);
  if (!(r < (-b + root) / (2.0f * a))) return r;
  // The smaller root, in the form that keeps its digits when a is small.
  return std::min(r, 2.0f * c / (-b + root) * (1.0f + 1e-5f));
}

struct SectorPlane {
  Plane plane;
  float scale;  // the most pixels one of the cells' units spans
};

// Whether a disc of the cells' plane lies wholly outside the viewport (grown by the window margin).
bool disc_outside(const CellView* view, float scale, float cx, float cy, float radius) {
  const float* a = view->axes;
  float wx = a[0] * cx + a[1] * cy + view->offset[0], wy = a[2] * cx + a[3] * cy + view->offset[1];
  float m = WINDOW_MARGIN_PIXELS + radius * scale;
  return wx < view->viewport[0] - m || wx > view->viewport[0] + view->viewport[2] + m ||
         wy < view->viewport[1] - m || wy > view->viewport[1] + view->viewport[3] + m;
}

// One cell's sectors: the bound so far in each, and the centres met, in order.
struct SectorBounds {
  float bound[SECTORS];
  int met[SECTOR_LIST];
  int met_count;
};

// Tightens the bound of the sector that centre `other` lies in as seen from (cx, cy), and notes the
// centre; false for a coincident centre, which ties everywhere: no bound.
bool take_neighbour(const float* positions, int self, int other, float cx, float cy, float slack, SectorBounds* s) {
  float dx = positions[other * 3] - cx, dy = positions[other * 3 + 1] - cy;
  float squared = dx * dx + dy * dy;
  if (other == self || !(squared > 0)) return false;
  int sector = sector_of(dx, dy);
  if (s->met_count < SECTOR_LIST) s->met[s->met_count++] = other;
  if (0.5f * squared < s->bound[sector] * s->bound[sector])
    s->bound[sector] = sector_bound(s->bound[sector], std::sqrt(squared), slack);
  return true;
}

// The cell's nearer neighbours, ring by ring of buckets.
void search_sectors(const float* positions, int self, const Buckets& b, float cx, float cy, float slack,
                    SectorBounds* s) {
  float widest = s->bound[0];
  int column = bucket_column(b, cx), row = bucket_row(b, cy);
  int rings = std::max(b.columns, b.rows), seen = 0;
  for (int ring = 0; ring <= rings && seen < SECTOR_NEIGHBOURS; ring++) {
    // A centre in ring q lies at least q - 1 buckets away, and its bound is at least sqrt(2) / 2
    // of its distance.
    if (ring >= 2 && 0.5f * SQRT2 * (float)(ring - 1) * b.size >= widest) break;
    visit_ring(b, column, row, ring, [&](int other) { seen += take_neighbour(positions, self, other, cx, cy, slack, s); });
    widest = *std::max_element(s->bound, s->bound + SECTORS);
  }
}

// list: the cell's SECTOR_LIST centres (-1 after the last), or null; search: whether this frame
// searches the grid for the cell (and renews its list) rather than taking the centres on its list.
float one_sector_reach(const float* positions, int self, const Buckets& b, const CellView* view,
                       const SectorPlane& sp, int* list, bool search, float* rim) {
  float cx = positions[self * 3], cy = positions[self * 3 + 1];
  float slack = DEPTH_SLACK_PIXELS * sp.plane.pixel;
  float cap = CONE_REACH + slack;
  std::fill(rim, rim + CONE_RIM, 0.0f);
  if (disc_outside(view, sp.scale, cx, cy, cap)) return 0.0f;
  SectorBounds s;
  std::fill(s.bound, s.bound + SECTORS, cap);
  s.met_count = 0;
  if (search) {
    search_sectors(positions, self, b, cx, cy, slack, &s);
    if (list) {
      std::copy(s.met, s.met + s.met_count, list);
      std::fill(list + s.met_count, list + SECTOR_LIST, -1);
    }
  } else {
    for (int k = 0; k < SECTOR_LIST && list[k] >= 0; k++) take_neighbour(positions, self, list[k], cx, cy, slack, &s);
  }
  const float chord = CONE_REACH * (float)std::cos(PI / CONE_SIDES);
  float side_share[CONE_SIDES];
  for (int side = 0; side < CONE_SIDES; side++) {
    // Fan triangle `side` spans the standard angles 90 - 22.5 (side + 1) to 90 - 22.5 side degrees.
    float farthest = s.bound[(SECTORS + 1 - side / 2) % SECTORS];
    side_share[side] = std::min(1.0f, (farthest + sp.plane.pixel) / chord);
  }
  rims_from_sides(side_share, rim);
  return *std::max_element(s.bound, s.bound + SECTORS);
}

// Every cell's bound is its own, so the cells are shared out among the cores in runs.
struct ReachJob {
  const float* positions;
  int count;
  const Plane* plane;
  const Buckets* buckets;
  float* reach;
  float* rims;
};

void part_range(int count, int part, int parts, int* first, int* end) {
  *first = (int)((int64_t)count * part / parts);
  *end = (int)((int64_t)count * (part + 1) / parts);
}

void reach_part(int part, int parts, void* context) {
  const ReachJob* job = static_cast<const ReachJob*>(context);
  int first, end;
  part_range(job->count, part, parts, &first, &end);
  std::vector<Neighbour> scratch;
  for (int i = first; i < end; i++)
    job->reach[i] = one_reach(job->positions, i, *job->buckets, *job->plane, &scratch, job->rims + i * CONE_RIM);
}

struct SectorJob {
  const float* positions;
  int count;
  const CellView* view;
  const SectorPlane* plane;
  const Buckets* buckets;
  int* lists;  // the memory's lists, or null
  int slice;   // cells i with i % SEARCH_SLICES == slice search the grid; -1: every cell
  float* reach;
  float* rims;
};

void sector_part(int part, int parts, void* context) {
  const SectorJob* job = static_cast<const SectorJob*>(context);
  int first, end;
  part_range(job->count, part, parts, &first, &end);
  for (int i = first; i < end; i++) {
    int* list = job->lists ? job->lists + i * SECTOR_LIST : nullptr;
    bool search = job->slice < 0 || i % SEARCH_SLICES == job->slice;
    job->reach[i] = one_sector_reach(job->positions, i, *job->buckets, job->view, *job->plane, list, search,
                                     job->rims + i * CONE_RIM);
  }
}

// Nothing can be proved about a degenerate view or a broken centre: every cone in full.
bool whole_cones_if_unprovable(const Plane& plane, const float* positions, int count, float* reach, float* rims) {
  bool finite = true;
  for (int i = 0; i < count * 3 && finite; i++) finite = std::isfinite(positions[i]);
  if (plane.valid && finite) return false;
  std::fill(reach, reach + count, FULL_REACH);
  std::fill(rims, rims + count * CONE_RIM, 1.0f);
  return true;
}

}  // namespace

void cell_reach(const float* positions, int count, const CellView* view, float* reach, float* rims) {
  if (count <= 0) return;
  Plane plane = plane_of(view);
  if (whole_cones_if_unprovable(plane, positions, count, reach, rims)) return;
  Buckets buckets = sort_into_buckets(positions, count, CENTRES_PER_BUCKET);
  ReachJob job = {positions, count, &plane, &buckets, reach, rims};
  run_on_all_cores(reach_part, &job);
}

void cell_reach_by_sectors(const float* positions, int count, const CellView* view, SectorMemory* memory,
                           float* reach, float* rims) {
  if (count <= 0) return;
  SectorPlane sp = {plane_of(view), 0.0f};
  if (whole_cones_if_unprovable(sp.plane, positions, count, reach, rims)) return;
  const float* a = view->axes;
  sp.scale = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
  Buckets buckets = sort_into_buckets(positions, count, SECTOR_CENTRES_PER_BUCKET);
  int slice = -1;
  if (memory && memory->count == count) {
    slice = memory->next_slice;
    memory->next_slice = (slice + 1) % SEARCH_SLICES;
  } else if (memory) {
    memory->count = count;
    memory->next_slice = 0;
    memory->lists.assign((size_t)count * SECTOR_LIST, -1);
  }
  SectorJob job = {positions, count, view, &sp, &buckets, memory ? memory->lists.data() : nullptr, slice,
                   reach, rims};
  run_on_all_cores(sector_part, &job);
}
