// The show's schedule: which scenes a demo time runs, with their local times and keep flags, and
// the crossfade from the box field into the burst. A pure function, so it is testable without GL.
// Leans on nothing but demo/timeline.h.
#include "demo/timeline.h"

namespace {

constexpr float BOXES_OFFSET = 19.75f;

FramePlan empty_plan() {
  FramePlan plan = {};
  plan.fade_alpha = 0.0f;
  return plan;
}

void add_call(FramePlan* plan, SceneId scene, float local_time, int keep) {
  plan->calls[plan->call_count++] = SceneCall{scene, local_time, keep};
}

// The crossfade rows: the box field goes into rt_fade, which fades out over the burst.
void plan_burst(FramePlan* plan, float t) {
  plan->fade_pushed = 1;
  if (t < 28.5f) {
    add_call(plan, SCENE_BOXES, t - BOXES_OFFSET, 0);
    plan->fade_calls = 1;
    plan->fade_drawn = 1;
    plan->fade_alpha = 1.0f - 2.0f * (t - 28.0f);
  }
  add_call(plan, SCENE_BURST, t - 28.0f, 0);
}

}  // namespace

FramePlan plan_frame(float t) {
  FramePlan plan = empty_plan();
  if (t < 8.0f) {
    add_call(&plan, SCENE_EYE, t, 1);
  } else if (t < 10.0f) {
    add_call(&plan, SCENE_EYE, t, 0);
    add_call(&plan, SCENE_SPHERE, t - 8.0f, 1);
  } else if (t < 16.0f) {
    add_call(&plan, SCENE_SPHERE, t - 8.0f, 0);
  } else if (t < 18.0f) {
    add_call(&plan, SCENE_SPHERE, t - 8.0f, 0);
    add_call(&plan, SCENE_FRACTAL, t - 16.0f, 1);
  } else if ((double)t < 19.85) {
    // The one bound compared in double precision.
    add_call(&plan, SCENE_FRACTAL, t - 16.0f, 0);
  } else if (t < 21.0f) {
    add_call(&plan, SCENE_FRACTAL, t - 16.0f, 0);
    add_call(&plan, SCENE_BOXES, t - BOXES_OFFSET, 1);
  } else if (t < 28.0f) {
    add_call(&plan, SCENE_BOXES, t - BOXES_OFFSET, 0);
  } else {
    plan_burst(&plan, t);
  }
  return plan;
}
