// The eyelids' lens edge, shared by their drawing and by the test of what they hide: the test
// must see the polyline that is drawn, not the curve it follows.
// Leans on demo/lid_cover.h and demo/shaping.h.
#include "demo/lid_cover.h"

#include "demo/shaping.h"

#include <algorithm>
#include <cmath>

namespace {

// The lens edge's height at x, along the polyline; 0 beyond |x| = b, where the sides cover all.
float edge_at(const LidEdge& edge, float x) {
  float position = (x / edge.lids.b + 1.0f) * 0.5f * LID_STEPS;
  int k = std::clamp((int)std::floor(position), 0, LID_STEPS - 1);
  float s = std::clamp((x - edge.x[k]) / (edge.x[k + 1] - edge.x[k]), 0.0f, 1.0f);
  return edge.height[k] + s * (edge.height[k + 1] - edge.height[k]);
}

// The highest the lens edge rises over [x0, x1], both inside |x| <= b: at an end or a vertex.
float highest_edge(const LidEdge& edge, float x0, float x1) {
  float most = std::max(edge_at(edge, x0), edge_at(edge, x1));
  for (int k = 0; k <= LID_STEPS; k++)
    if (edge.x[k] > x0 && edge.x[k] < x1) most = std::max(most, edge.height[k]);
  return most;
}

}  // namespace

LidEdge lid_edge(const EyelidShape& lids) {
  LidEdge edge;
  edge.lids = lids;
  for (int k = 0; k <= LID_STEPS; k++) {
    float s = (float)k / LID_STEPS;
    float f = (float)std::pow(0.5 + 0.5 * std::cos(2.0 * SHOW_PI * s + SHOW_PI), 0.65);
    edge.x[k] = lids.b * (2.0f * s - 1.0f);
    edge.height[k] = f * lids.a * lids.b;
  }
  return edge;
}

bool lids_cover(const LidEdge& edge, float x0, float x1, float y0, float y1) {
  const EyelidShape& lids = edge.lids;
  if (!(lids.b > 0.0f)) return false;
  float left = std::max(x0, -lids.b), right = std::min(x1, lids.b);
  // Wholly beside the opening: the side quads reach y = +-3, beyond the viewport.
  if (left > right) return true;
  if (y0 < -3.0f * lids.b || y1 > 3.0f * lids.b) return false;
  // Where the edge's height is positive the lids leave the opening between -height and height open;
  // where it is not they overlap and close the eye.
  float height = highest_edge(edge, left, right);
  return height <= 0.0f || y0 >= height || y1 <= -height;
}

bool lids_open_box(const LidEdge& edge, float box[4]) {
  const EyelidShape& lids = edge.lids;
  box[0] = box[2] = -1.0f;
  box[1] = box[3] = 1.0f;
  if (!(lids.b > 0.0f)) return true;
  // The sides cover all beyond |x| = b; inside it the opening reaches the edge's highest point,
  // and beyond y = +-3 b nothing covers the picture.
  float height = highest_edge(edge, -lids.b, lids.b);
  float reach = 3.0f * lids.b < 1.0f ? 1.0f : std::min(1.0f, std::max(0.0f, height));
  box[0] = std::max(-1.0f, -lids.b);
  box[1] = std::min(1.0f, lids.b);
  box[2] = -reach;
  box[3] = reach;
  return box[0] < box[1] && box[2] < box[3];
}

bool lids_open_pixels(const LidEdge& edge, const int viewport[4], int margin, int rect[4]) {
  float box[4];
  if (!lids_open_box(edge, box)) return false;
  for (int c = 0; c < 2; c++) {
    float origin = (float)viewport[c], size = (float)viewport[c + 2];
    int low = (int)std::floor(origin + (box[2 * c] + 1.0f) * 0.5f * size) - margin;
    int high = (int)std::ceil(origin + (box[2 * c + 1] + 1.0f) * 0.5f * size) + margin;
    low = std::max(low, viewport[c]);
    high = std::min(high, viewport[c] + viewport[c + 2]);
    if (low >= high) return false;
    rect[c] = low;
    rect[c + 2] = high - low;
  }
  return true;
}
