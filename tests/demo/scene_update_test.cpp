// The scenes' CPU halves: the numbers their pictures are built from at the moments that matter
// (eye zoom and lids, shell count and burst, fractal count and sizes, boxes and beams, streaks,
// the burst camera and the returning lids). No GL.
#include "audio/spectrum.h"
#include "core/math.h"
#include "core/vec3.h"
#include "demo/content.h"
#include "demo/scene_boxes.h"
#include "demo/scene_burst.h"
#include "demo/scene_eye.h"
#include "demo/scene_fractal.h"
#include "demo/scene_sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float length3(const float* p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

constexpr Bands SILENCE = {};

class SceneUpdate : public testing::Test {};

TEST_F(SceneUpdate, EyeZoomsOutAndOpensItsLids) {
  EXPECT_FLOAT_EQ(eye_zoom(0.0f), 41.0f);
  EXPECT_NEAR(eye_zoom(2.5f), 1.0f + 40.0f * std::pow(0.375f, 4.0f), 1e-5f);
  EXPECT_FLOAT_EQ(eye_zoom(4.0f), 1.0f);
  // Shut at t = 0: the two lids overlap.
  EXPECT_NEAR(eye_lids(0.0f).a, -0.9f, 1e-6f);
  EXPECT_FLOAT_EQ(eye_lids(0.0f).b, 1.0f);
  EXPECT_NEAR(eye_lids(2.5f).a, 0.6913f, 1e-3f);
  EXPECT_FLOAT_EQ(eye_lids(2.5f).b, 1.0f);
  // A blink on every whole pattern: the opening drops by 0.9 within a few hundredths of a pattern.
  for (int pattern = 1; pattern <= 8; pattern++) {
    float t = (float)pattern;
    EXPECT_NEAR(eye_lids(t + 0.05f).a - eye_lids(t).a, 0.9f, 0.03f) << t;
  }
}

// In silence the cells gather on the ring of radius 0.5 keeping a tenth of their wandering, and at
// t = 7 the cloud turns inside out about the ring; cell 0 is the pupil at the centre.
TEST_F(SceneUpdate, CellsGatherOnTheRingAndTurnInsideOut) {
  struct Case {
    float t, low, high;
  };
  const Case cases[] = {{4.0f, 0.225f, 0.775f}, {6.0f, 0.45f, 0.55f}, {7.0f, 0.05f, 0.95f}};
  for (const Case& c : cases) {
    update_cells(c.t, SILENCE);
    EXPECT_EQ(length3(cell_positions()), 0.0f);
    for (int i = 1; i < CELL_COUNT; i++) {
      float r = length3(cell_positions() + i * 3);
      ASSERT_GE(r, c.low - 1e-4f) << "t " << c.t << " cell " << i;
      ASSERT_LE(r, c.high + 1e-4f) << "t " << c.t << " cell " << i;
    }
  }
}

// At this moment of the show (its time and bands as the music gives them) one cell's wandering
// lands exactly on the centre; it must stay a point there, not become 0 / 0.
TEST_F(SceneUpdate, ACellOnTheCentreStaysThere) {
  update_cells(0x1.26aaaap+0f, Bands{{0x1.6a16c8p+1f, 0.0f, 0x1.35028ep-5f, 0.0f}});
  const float* positions = cell_positions();
  int centred = 0;
  for (int i = 0; i < CELL_COUNT * 3; i++) ASSERT_TRUE(std::isfinite(positions[i])) << "cell " << i / 3;
  for (int i = 1; i < CELL_COUNT; i++) centred += length3(positions + i * 3) == 0.0f;
  EXPECT_EQ(centred, 1);
}

TEST_F(SceneUpdate, CellsDependOnlyOnTimeAndBands) {
  update_cells(3.3f, SILENCE);
  std::vector<float> first(cell_positions(), cell_positions() + CELL_COUNT * 3);
  rand_seed = 12345;
  update_cells(5.0f, SILENCE);
  update_cells(3.3f, SILENCE);
  EXPECT_EQ(std::vector<float>(cell_positions(), cell_positions() + CELL_COUNT * 3), first);
}

TEST_F(SceneUpdate, ShellGrowsInAndBurstsSpriteBySprite) {
  EXPECT_EQ(shell_sprite_count(0.0f), 0);
  EXPECT_EQ(shell_sprite_count(1.0f), 0);
  EXPECT_EQ(shell_sprite_count(2.0f), 2048);
  EXPECT_EQ(shell_sprite_count(3.0f), SHELL_SPRITES);
  EXPECT_EQ(shell_burst(0, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(shell_burst(0, 6.0f), 6.0f);
  // The last sprite has moved about 3.4 of its 6 units when the sprites stop being drawn.
  EXPECT_NEAR(shell_burst(SHELL_SPRITES - 1, 8.0f), 3.4f, 0.05f);
}

// The shell's own atan2 agrees with the C library's to float precision in every quadrant.
TEST_F(SceneUpdate, ShellAtan2MatchesTheLibrary) {
  double worst = 0.0;
  for (int a = -300; a <= 300; a++)
    for (int b = -300; b <= 300; b += 3) {
      float y = a * 0.0137f, x = b * 0.0071f;
      worst = std::fmax(worst, std::fabs(shell_atan2(y, x) - std::atan2((double)y, (double)x)));
    }
  EXPECT_LT(worst, 5e-7);
  EXPECT_EQ(shell_atan2(0.0f, 0.0f), 0.0f);
  EXPECT_NEAR(shell_atan2(0.0f, -1.0f), (float)M_PI, 1e-7f);
  EXPECT_NEAR(shell_atan2(-1.0f, 0.0f), -(float)M_PI / 2, 1e-7f);
}

// In silence negative spikes sit at 0, so every sprite lies at 1 + its size + a spike in 0..1 +
// its burst from the centre.
TEST_F(SceneUpdate, ShellSpritesSitOnTheirSpikesAroundTheUnitSphere) {
  update_shell(6.0f, SILENCE);
  for (int i = 0; i < SHELL_SPRITES; i++) {
    float size = shell_sizes()[i];
    ASSERT_GE(size, 0.01f);
    ASSERT_LE(size, 0.06f + 1e-6f);
    float above = length3(shell_positions() + i * 3) - 1.0f - size - shell_burst(i, 6.0f);
    ASSERT_GE(above, -1e-4f) << i;
    ASSERT_LE(above, 1.0f + 1e-4f) << i;
  }
}

class FractalUpdate : public SceneUpdate {
 protected:
  void SetUp() override {
    SceneUpdate::SetUp();
    scratch_big = points.data();
    scratch_small = sizes.data();
  }
  void TearDown() override { scratch_big = scratch_small = nullptr; }
  std::vector<float> points = std::vector<float>(FRACTAL_POINTS * 3);
  std::vector<float> sizes = std::vector<float>(FRACTAL_POINTS);
};

TEST_F(FractalUpdate, SpritesThinOutAfterThreeAndAHalf) {
  EXPECT_EQ(fractal_sprite_count(0.0f), FRACTAL_POINTS);
  EXPECT_EQ(fractal_sprite_count(3.5f), FRACTAL_POINTS);
  EXPECT_EQ(fractal_sprite_count(4.0f), FRACTAL_POINTS / 2);
  EXPECT_EQ(fractal_sprite_count(4.5f), 0);
}

TEST_F(FractalUpdate, SizesRiseAndFallAcrossTheAttractors) {
  ifs_update(0.0f);
  EXPECT_FLOAT_EQ(sizes[0], 0.1f);
  EXPECT_FLOAT_EQ(sizes[64 * IFS_STEPS + 5], 0.35f);
  EXPECT_FLOAT_EQ(sizes[128 * IFS_STEPS + 127], 0.6f);
  EXPECT_FLOAT_EQ(sizes[192 * IFS_STEPS], 0.35f);
}

// Attractor i + 128 at x = 0 and attractor i at x = 0.64 share their maps (h is the same), so
// they differ only by how far each step has risen: e(0.28 - j / 128), nothing from step 36 on.
TEST_F(FractalUpdate, PointsRiseIntoPlaceStepByStep) {
  ifs_update(0.0f);
  std::vector<float> at_start = points;
  ifs_update(0.64f);
  for (int i = 0; i < 128; i += 17) {
    for (int j = 0; j < IFS_STEPS; j++) {
      const float* p = &points[(i * IFS_STEPS + j) * 3];
      const float* q = &at_start[((i + 128) * IFS_STEPS + j) * 3];
      float rise = 0.5f - 0.5f * (float)std::cos(M_PI * std::fmax(0.0, 0.28 - j / 128.0));
      ASSERT_NEAR(p[0], q[0], 1e-3f) << i << " " << j;
      ASSERT_NEAR(p[1] - q[1], rise, 1e-3f) << i << " " << j;
      ASSERT_NEAR(p[2], q[2], 1e-3f) << i << " " << j;
    }
  }
}

// At x = 0 every point hangs one unit below its place at a tenth of its spread.
TEST_F(FractalUpdate, StartsBelowAndNarrow) {
  ifs_update(0.0f);
  double mean_y = 0.0;
  for (int k = 0; k < FRACTAL_POINTS; k++) mean_y += points[k * 3 + 1];
  EXPECT_NEAR(mean_y / FRACTAL_POINTS, -1.0, 0.05);
  std::vector<float> narrow = points;
  ifs_update(0.0f);
  EXPECT_EQ(points, narrow);
}

TEST_F(SceneUpdate, BoxesAndBeamsAsDrawnEveryFrame) {
  update_boxes(0.1f);
  std::vector<float> centres(box_centres(), box_centres() + BOX_COUNT * 3);
  std::vector<float> sizes(box_sizes(), box_sizes() + BOX_COUNT * 3);
  update_boxes(5.0f);
  int beams = 0;
  for (int i = 0; i < BOX_COUNT; i++) {
    const float* h = box_sizes() + i * 3;
    int stretched = -1;
    for (int k = 0; k < 3 && stretched < 0; k++) {
      if (h[k] >= 27.0f) {
        ASSERT_LE(h[k], 33.0f + 1e-3f);
        stretched = k;
      } else {
        // A size that reaches 0.9 is stretched unless an earlier axis already was.
        ASSERT_GE(h[k], 0.1f);
        ASSERT_LT(h[k], 0.9f) << "box " << i << " axis " << k;
      }
    }
    const float* c = box_centres() + i * 3;
    ASSERT_LE(std::fabs(c[0]), 100.0f);
    ASSERT_LE(std::fabs(c[1]), 20.0f);
    ASSERT_LE(std::fabs(c[2]), 100.0f);
    for (int k = 0; k < 3; k++) {
      ASSERT_EQ(h[k], sizes[i * 3 + k]) << "sizes do not change with time";
      // Beams and every fourth box stay put; the others swing along axis i mod 4 only.
      bool swings = stretched < 0 && i % 4 == k;
      if (!swings) {
        ASSERT_EQ(c[k], centres[i * 3 + k]) << "box " << i << " axis " << k;
      }
    }
    if (stretched >= 0) beams++;
  }
  EXPECT_GT(beams, BOX_COUNT * 4 / 100);
  EXPECT_LT(beams, BOX_COUNT * 9 / 100);
  // Box 3 is no beam and never moves.
  EXPECT_LT(box_sizes()[9], 0.9f);
}

TEST_F(SceneUpdate, StreaksFlyOutOncePerPattern) {
  update_streaks(0.5f);
  EXPECT_NEAR(length3(streak_positions()), 64.0f, 1e-3f);
  EXPECT_NEAR(length3(streak_positions() + 1500 * 3), 0.0f, 1e-3f);
  EXPECT_NEAR(length3(streak_positions() + 1000 * 3), 128.0f * (1.0f / 3.0f + 0.5f), 1e-3f);
  // The random table is made once: later frames move the same streaks.
  std::vector<float> table(streak_random(), streak_random() + STREAK_COUNT);
  rand_seed = 99;
  update_streaks(0.75f);
  EXPECT_EQ(std::vector<float>(streak_random(), streak_random() + STREAK_COUNT), table);
}

TEST_F(SceneUpdate, BurstCameraClosesInFromNinety) {
  const float times[] = {0.0f, 0.5f, 10.0f};
  const float distances[] = {90.0f, 87.5f, 40.0f};
  for (int k = 0; k < 3; k++) {
    Camera camera = burst_camera(times[k]);
    EXPECT_NEAR(length3(&camera.eye.x), distances[k], 1e-3f) << times[k];
    EXPECT_FLOAT_EQ(camera.fov, 45.0f);
    EXPECT_FLOAT_EQ(camera.roll, 20.0f);
  }
  // At t = 0 the camera looks along the direction it has an instant later.
  Vec3 at_zero = burst_camera(0.0f).eye;
  Vec3 later = burst_camera(1e-4f).eye;
  EXPECT_NEAR(at_zero.x, later.x, 0.01f);
  EXPECT_NEAR(at_zero.y, later.y, 0.01f);
  EXPECT_NEAR(at_zero.z, later.z, 0.01f);
}

// k = 10 / distance: near the centre broad and short, far out thin and long.
TEST_F(SceneUpdate, SpikesStretchWithTheirDistance) {
  burst_camera(2.0f);
  update_spikes(2.0f);
  for (int i = 0; i < SPIKE_COUNT; i++) {
    const float* s = spike_sizes() + i * 3;
    float k = 10.0f / length3(spike_centres() + i * 3);
    ASSERT_GE(s[0] / k, 0.05f - 1e-4f) << i;
    ASSERT_LE(s[0] / k, 0.55f + 1e-4f) << i;
    ASSERT_GE(s[1] * k, 0.05f - 1e-4f) << i;
    ASSERT_LE(s[1] * k, 0.55f + 1e-4f) << i;
    ASSERT_LE(std::fabs(spike_centres()[i * 3]), 20.0f);
  }
}

TEST_F(SceneUpdate, ReturningLidsBlinkAndCloseTheEye) {
  EXPECT_NEAR(burst_lids(5.0f).a, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(burst_lids(5.0f).b, 2.0f);
  EXPECT_NEAR(burst_lids(5.5f).a, 0.9f, 1e-4f);
  EXPECT_FLOAT_EQ(burst_lids(5.5f).b, 1.25f);
  EXPECT_FLOAT_EQ(burst_lids(6.0f).b, 1.0f);
  EXPECT_NEAR(burst_lids(8.5f).a, 0.45f, 1e-4f);
  EXPECT_LE(burst_lids(9.0f).a, 0.0f);
  EXPECT_LE(burst_lids(9.7f).a, 0.0f);
}

}  // namespace
