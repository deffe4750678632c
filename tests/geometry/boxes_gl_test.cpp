// Box batches in a real context, on both quad paths (a software rasterizer's indexed draw and a
// GPU's plain array draw): counters, scratch and draw calls, and the winding seen through back-face
// culling from outside and from inside.
// Leans on geometry/boxes.h and the geometry GL fixture.
#include "geometry/boxes.h"

#include "core/scratch_pool.h"
#include "geometry/draw_counts.h"
#include "geometry_gl_fixture.h"
#include "gl/draw.h"
#include "gl/pipeline.h"
#include "gl/rasterizer.h"
#include "gl/render_flags.h"
#include "gl/render_state.h"
#include "support/error_recorder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// On each context kind, through each quad-batch path.
class BoxesGl : public testing::TestWithParam<KindAndPath> {
 protected:
  void SetUp() override {
    if (!geometry_gl_open(std::get<0>(GetParam()))) GTEST_SKIP() << "no GL context";
    fill_is_dear_override(std::get<1>(GetParam()) ? 0 : 1);
    clear_draw_records();
  }
  void TearDown() override {
    fill_is_dear_override(-1);
    EXPECT_TRUE(recorded_texts().empty());
  }
};

TEST_P(BoxesGl, CountZeroTouchesNothing) {
  const float centre[3] = {0, 0, 0};
  int pc = frame_stats().stats_pc, vc = frame_stats().stats_vc;
  void* top = tempmalloc(0);
  draw_boxes(centre, centre, 0);
  draw_oriented_boxes(centre, centre, 0, centre, 0);
  EXPECT_EQ(frame_stats().stats_pc, pc);
  EXPECT_EQ(frame_stats().stats_vc, vc);
  EXPECT_EQ(tempmalloc(0), top);
  EXPECT_TRUE(drawn_counts.empty());
}

TEST_P(BoxesGl, OneDrawPerCallCountersAndScratchReleased) {
  float centres[3 * 128], halves[3 * 128];
  for (int i = 0; i < 3 * 128; i++) centres[i] = halves[i] = 0.01f * i;
  int pc = frame_stats().stats_pc, vc = frame_stats().stats_vc;
  look_from(3);
  // Draws the set-up left waiting in the layer's batch go out before the count starts.
  flush_drawing();
  drawn_counts.clear();
  draw_boxes(centres, halves, 128);
  draw_oriented_boxes(centres, halves, 5, halves, 0);
  // One draw per call on either path, each box's six quads sent as twelve triangles.
  EXPECT_EQ(drawn_counts, (std::vector<int>{36 * 128, 36 * 5}));
  EXPECT_EQ(frame_stats().stats_pc - pc, 48 * 133);
  EXPECT_EQ(frame_stats().stats_vc - vc, 24 * 133);
  EXPECT_EQ(scratch_in_use(), 0u);
}

// With back faces culled a closed box is seen from outside and vanishes from inside; a box
// wound the other way round would do the opposite.
TEST_P(BoxesGl, FacesAreCounterClockwiseFromOutside) {
  const float centre[3] = {0, 0, 0}, half[3] = {1, 1, 1};
  const float base[3] = {0, -1, 0}, up[3] = {0, 1, 0}, size[3] = {1, 1, 1};
  struct View {
    const char* name;
    float distance;
    int value;
  };
  for (View view : {View{"outside", 4, 255}, View{"inside", 0.5f, 0}}) {
    SCOPED_TRACE(view.name);
    look_from(view.distance);
    set_colour_rgb(1, 1, 1);
    draw_boxes(centre, half, 1);
    expect_rgb(probe(0.5f, 0.5f), view.value, view.value, view.value);

    look_from(view.distance);
    set_colour_rgb(1, 1, 1);
    draw_oriented_boxes(base, up, 1, size, 0);
    expect_rgb(probe(0.5f, 0.5f), view.value, view.value, view.value);
  }
}

TEST_P(BoxesGl, OrientedBoxesLeaveTheirRasterState) {
  const float base[3] = {0, 0, 0}, d[3] = {0, 1, 0}, size[3] = {1, 1, 1};
  look_from(3);
  draw_oriented_boxes(base, d, 1, size, RF_NOCULL | RF_ADD);
  EXPECT_FALSE(current_state().saved.cull);
  EXPECT_TRUE(current_state().saved.blend);
  prepare_raster();
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

INSTANTIATE_KINDS_AND_PATHS(BoxesGl);

}  // namespace
