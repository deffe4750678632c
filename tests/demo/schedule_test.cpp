// The show's schedule: which scenes run at a demo time, with which local times and keep flags,
// and the crossfade from the box field into the burst. Pure; no GL.
#include "demo/timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected {
  float t;
  std::vector<SceneCall> calls;
  int fade_calls;   // leading calls drawn into rt_fade; -1 when rt_fade is not pushed
  float fade_alpha; // negative when rt_fade is not drawn
};

void expect_plan(const Expected& e) {
  SCOPED_TRACE(testing::Message() << "t = " << e.t);
  FramePlan plan = plan_frame(e.t);
  ASSERT_EQ(plan.call_count, (int)e.calls.size());
  for (int i = 0; i < plan.call_count; i++) {
    EXPECT_EQ(plan.calls[i].scene, e.calls[i].scene) << "call " << i;
    EXPECT_NEAR(plan.calls[i].local_time, e.calls[i].local_time, 1e-5f) << "call " << i;
    EXPECT_EQ(plan.calls[i].keep, e.calls[i].keep) << "call " << i;
  }
  EXPECT_EQ(plan.fade_pushed, e.fade_calls >= 0);
  if (e.fade_calls >= 0) {
    EXPECT_EQ(plan.fade_calls, e.fade_calls);
  }
  EXPECT_EQ(plan.fade_drawn, e.fade_alpha >= 0.0f);
  if (e.fade_alpha >= 0.0f) {
    EXPECT_FLOAT_EQ(plan.fade_alpha, e.fade_alpha);
  }
}

TEST(Schedule, RowsStartAtTheirBoundsAndCarryLocalTimesAndKeepFlags) {
  const Expected table[] = {
      {0.0f, {{SCENE_EYE, 0.0f, 1}}, -1, -1},
      {7.99f, {{SCENE_EYE, 7.99f, 1}}, -1, -1},
      {8.0f, {{SCENE_EYE, 8.0f, 0}, {SCENE_SPHERE, 0.0f, 1}}, -1, -1},
      {10.0f, {{SCENE_SPHERE, 2.0f, 0}}, -1, -1},
      {16.0f, {{SCENE_SPHERE, 8.0f, 0}, {SCENE_FRACTAL, 0.0f, 1}}, -1, -1},
      {18.0f, {{SCENE_FRACTAL, 2.0f, 0}}, -1, -1},
      {19.849f, {{SCENE_FRACTAL, 19.849f - 16.0f, 0}}, -1, -1},
      // The one bound compared in double precision; the box field starts at local time 0.1.
      {19.85f, {{SCENE_FRACTAL, 19.85f - 16.0f, 0}, {SCENE_BOXES, 0.1f, 1}}, -1, -1},
      {21.0f, {{SCENE_BOXES, 1.25f, 0}}, -1, -1},
      {28.0f, {{SCENE_BOXES, 8.25f, 0}, {SCENE_BURST, 0.0f, 0}}, 1, 1.0f},
      {28.25f, {{SCENE_BOXES, 8.5f, 0}, {SCENE_BURST, 0.25f, 0}}, 1, 0.5f},
      {28.5f, {{SCENE_BURST, 0.5f, 0}}, 0, -1},
      {38.0f, {{SCENE_BURST, 10.0f, 0}}, 0, -1},
  };
  for (const Expected& e : table) expect_plan(e);
}

}  // namespace
