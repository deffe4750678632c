// What the eyelids hide, against the lids as the GL draws them over a white picture: every
// rectangle called covered is black in every pixel, and so is everything outside the rectangle
// they are said to leave open. Lids drawn in front beforehand hide what follows as lids drawn last.
#include "core/math.h"
#include "demo/lid_cover.h"
#include "demo/scene_eye.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int W = 256;
constexpr int H = 144;

RenderTarget* lid_target() {
  static RenderTarget* target = nullptr;
  if (!target) {
    init_render_targets(gl_test_display());
    target = create_render_target(W, H);
  }
  return target;
}

// Tight RGB rows, read through the layer so that every draw it holds goes out first.
std::vector<unsigned char> read_target() {
  std::vector<unsigned char> rgb((size_t)W * H * 3);
  read_rgb(W, H, 1, rgb.data());
  return rgb;
}

std::vector<unsigned char> lids_over_white(const EyelidShape& lids) {
  push_render_target(lid_target());
  reset_gl_state(nullptr);
  set_clear_colour(1, 1, 1, 1);
  clear_colour_buffer();
  draw_eyelids(lid_edge(lids));
  std::vector<unsigned char> rgb = read_target();
  pop_render_target();
  return rgb;
}

// A purple quad over the whole target at depth z (-1 nearest, 1 farthest), with the depth test, and
// the lids drawn last over it or in front of it beforehand.
std::vector<unsigned char> quad_and_lids(const EyelidShape& lids, float z, bool lids_in_front) {
  push_render_target(lid_target());
  reset_gl_state(nullptr);
  clear_to(1, 1, 1, 1);
  LidEdge edge = lid_edge(lids);
  if (lids_in_front) draw_eyelids_in_front(edge);
  begin_2d(0);
  switch_on(SWITCH_DEPTH_TEST);
  set_depth_write(true);
  set_depth_test(COMPARE_LESS);
  set_colour(0.5f, 0.25f, 0.75f, 1.0f);
  matrix_translate(0, 0, z);
  draw_fullscreen_quad();
  if (!lids_in_front) draw_eyelids(edge);
  std::vector<unsigned char> rgb = read_target();
  pop_render_target();
  return rgb;
}

// Pixel centres in the lids' coordinates, -1 to 1 across the target.
float centre_x(int i) { return 2.0f * ((float)i + 0.5f) / W - 1.0f; }
float centre_y(int j) { return 2.0f * ((float)j + 0.5f) / H - 1.0f; }

struct LidCase {
  const char* name;
  EyelidShape lids;
};

TEST(LidCover, WhatIsCalledHiddenIsBlackUnderTheDrawnLids) {
  ASSERT_TRUE(gl_test_context_open(W, H));
  const LidCase cases[] = {
      {"closed, the lids overlapping", {-0.9f, 1.0f}},
      {"half open", {0.4f, 1.0f}},
      {"open and wider than the picture", {1.0f, 1.6f}},
      {"narrow, the lids' far edges inside the picture", {0.8f, 0.3f}},
  };
  for (const LidCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> rgb = lids_over_white(c.lids);
    LidEdge edge = lid_edge(c.lids);
    rand_seed = 77;
    int covered = 0, open = 0;
    for (int n = 0; n < 3000; n++) {
      float x0 = 2.4f * frand() - 1.2f, y0 = 2.4f * frand() - 1.2f;
      float x1 = x0 + 0.6f * frand() * frand(), y1 = y0 + 0.6f * frand() * frand();
      if (!lids_cover(edge, x0, x1, y0, y1)) {
        open++;
        continue;
      }
      covered++;
      for (int j = 0; j < H; j++)
        for (int i = 0; i < W; i++) {
          float x = centre_x(i), y = centre_y(j);
          if (x < x0 || x > x1 || y < y0 || y > y1) continue;
          const unsigned char* p = rgb.data() + ((size_t)j * W + i) * 3;
          ASSERT_EQ(p[0] + p[1] + p[2], 0) << "rectangle [" << x0 << ", " << x1 << "] x [" << y0 << ", " << y1
                                           << "] is called covered, but pixel (" << i << ", " << j << ") shows";
        }
    }
    // Outside the open rectangle everything is black; inside it something shows.
    float box[4];
    bool open_somewhere = lids_open_box(edge, box);
    bool shows_inside = false;
    for (int j = 0; j < H; j++)
      for (int i = 0; i < W; i++) {
        float x = centre_x(i), y = centre_y(j);
        bool inside = open_somewhere && x >= box[0] && x <= box[1] && y >= box[2] && y <= box[3];
        const unsigned char* p = rgb.data() + ((size_t)j * W + i) * 3;
        if (inside) shows_inside = shows_inside || p[0] + p[1] + p[2] > 0;
        else ASSERT_EQ(p[0] + p[1] + p[2], 0) << "pixel (" << i << ", " << j << ") shows outside the open rectangle";
      }
    EXPECT_EQ(shows_inside, c.lids.a > 0);
    // So is every pixel outside the open rectangle's pixels, even with no margin.
    const int viewport[4] = {0, 0, W, H};
    int rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(lids_open_pixels(edge, viewport, 0, rect), open_somewhere);
    for (int j = 0; j < H; j++)
      for (int i = 0; i < W; i++) {
        bool inside = i >= rect[0] && i < rect[0] + rect[2] && j >= rect[1] && j < rect[1] + rect[3];
        const unsigned char* p = rgb.data() + ((size_t)j * W + i) * 3;
        if (!inside) {
          ASSERT_EQ(p[0] + p[1] + p[2], 0) << "pixel (" << i << ", " << j << ") shows outside the open pixels";
        }
      }
    // Neither answer may be given always: the lids hide much of the picture but not all of it.
    EXPECT_GT(covered, 100);
    if (c.lids.a > 0) {
      EXPECT_GT(open, 100);
    }
  }
}

// The eye draws its lids first and nearest so that its cones fail the depth test under them: what
// follows must show exactly as under lids drawn last, at any depth, the nearest included.
TEST(LidCover, LidsInFrontHideWhatFollowsAsLidsDrawnLastDo) {
  ASSERT_TRUE(gl_test_context_open(W, H));
  for (EyelidShape lids : {EyelidShape{0.4f, 1.0f}, EyelidShape{0.8f, 0.3f}})
    for (float z : {-1.0f, 0.0f, 0.99f}) {
      SCOPED_TRACE(testing::Message() << "lids " << lids.a << ", " << lids.b << ", depth " << z);
      std::vector<unsigned char> last = quad_and_lids(lids, z, false), in_front = quad_and_lids(lids, z, true);
      size_t differ = std::mismatch(last.begin(), last.end(), in_front.begin()).first - last.begin();
      EXPECT_EQ(differ, last.size()) << "first different pixel (" << differ / 3 % W << ", " << differ / 3 / W << ")";
      // Both the quad and the lids show.
      EXPECT_NE(std::count(last.begin(), last.end(), 0), 0);
      EXPECT_NE(std::count(last.begin(), last.end(), 128), 0);
    }
}

// The open rectangle in a viewport's pixels: rounded outwards, grown by the margin, kept inside the
// viewport, and none when the lids close.
TEST(LidCover, OpenPixelsAreTheOpenRectangleRoundedOutAndGrown) {
  const int viewport[4] = {10, 20, 200, 100};
  struct Case {
    const char* name;
    EyelidShape lids;
    int margin;
    bool open;
    int rect[4];
  };
  const Case cases[] = {
      {"half open, as wide as the picture", {0.5f, 1.0f}, 1, true, {10, 44, 200, 52}},
      {"half open, no margin", {0.5f, 1.0f}, 0, true, {10, 45, 200, 50}},
      {"narrow, its far edges inside the picture: all rows", {0.8f, 0.3f}, 2, true, {78, 20, 64, 100}},
      {"closed", {-0.9f, 1.0f}, 1, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(lids_open_pixels(lid_edge(c.lids), viewport, c.margin, rect), c.open);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), std::vector<int>(c.rect, c.rect + 4));
  }
}

// The corners of a half-open eye lie under the lids, its middle does not, and a narrow eye's
// lids stop at three times their width.
TEST(LidCover, CornersAreHiddenAndTheOpeningIsNot) {
  EXPECT_TRUE(lids_cover(lid_edge({0.4f, 1.0f}), -1.0f, -0.8f, 0.8f, 1.0f));
  EXPECT_FALSE(lids_cover(lid_edge({0.4f, 1.0f}), -0.1f, 0.1f, -0.1f, 0.1f));
  EXPECT_TRUE(lids_cover(lid_edge({-0.9f, 1.0f}), -0.1f, 0.1f, -0.1f, 0.1f));
  EXPECT_FALSE(lids_cover(lid_edge({0.8f, 0.3f}), -0.1f, 0.1f, 0.95f, 1.0f));
  EXPECT_TRUE(lids_cover(lid_edge({0.8f, 0.3f}), 0.5f, 1.0f, 0.95f, 1.0f));
}

}  // namespace
