// The show in a real GL context: content set-up, the frame composition (glow and grain from the
// bands, title and closing cards, the quit at 38) and every scene of the schedule run cleanly.
#include "audio/spectrum.h"
#include "core/display_settings.h"
#include "core/math.h"
#include "core/scratch_pool.h"
#include "demo/cell_reach.h"
#include "demo/cone_batch.h"
#include "demo/content.h"
#include "demo/scene_eye.h"
#include "demo/scenes.h"
#include "demo/timeline.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/draw.h"
#include "gl/rasterizer.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "gl/texture.h"
#include "render/draw_2d.h"
#include "render/loading_bar.h"
#include "shaders/post_passes.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "texture/texture_create.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

int content_loading_steps = -1;

typedef std::vector<unsigned char> Pixels;

// Every draw the layer holds goes out before the pixels are read.
Pixels read_current(int width, int height) {
  Pixels rgba((size_t)width * height * 4);
  finish_drawing();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

Pixels read_target(RenderTarget* target) {
  push_render_target(target);
  Pixels rgba = read_current(target->width, target->height);
  pop_render_target();
  return rgba;
}

int max_rgb_difference(const Pixels& a, const Pixels& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); i++)
    if (i % 4 != 3) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

long rgb_sum(const Pixels& p) {
  long sum = 0;
  for (size_t i = 0; i < p.size(); i++)
    if (i % 4 != 3) sum += p[i];
  return sum;
}

// A picture frame: white inside, one black texel all round (clamping stretches the black outward).
Texture* framed_texture(int size) {
  std::vector<unsigned char> pixels((size_t)size * size * 4, 255);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
        for (int c = 0; c < 3; c++) pixels[(y * size + x) * 4 + c] = 0;
  return create_texture_from_pixels(pixels.data(), size, size, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
}

// Width and height of the region brighter than half on the screen, 0 when there is none.
void lit_extent(const Pixels& p, int* width, int* height) {
  int x0 = WIDTH, x1 = -1, y0 = HEIGHT, y1 = -1;
  for (int y = 0; y < HEIGHT; y++)
    for (int x = 0; x < WIDTH; x++)
      if (p[(y * WIDTH + x) * 4] > 128) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  *width = x1 < 0 ? 0 : x1 - x0 + 1;
  *height = y1 < 0 ? 0 : y1 - y0 + 1;
}

// The show's screen in these tests: the window, a 16:9 monitor.
DisplaySettings show_display() {
  DisplaySettings display = gl_test_display();
  display.aspect_ratio = 16.0f / 9.0f;
  display.letterbox_scale = 1.0f;
  return display;
}

class ShowGl : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gl_test_context_open(WIDTH, HEIGHT));
    set_screen(show_display());
    if (content_loading_steps >= 0) return;
    init_render_targets(show_display());
    init_white_texture();
    set_loading_done(0);
    int before = loading_steps;
    content_setup(show_display());
    content_loading_steps = loading_steps - before;
    set_loading_done(1);
  }
  void SetUp() override {
    error_recorder_install();
    error_recorder_clear();
  }
  void TearDown() override { EXPECT_TRUE(recorded_texts().empty()); }

  Pixels frame(float t, Bands bands = Bands{}, const DisplaySettings& display = show_display()) {
    set_grain_seed(GRAIN_SEED_START);
    timeline_render(display, FrameInput{t, bands}, 1);
    return read_current(WIDTH, HEIGHT);
  }
  Pixels cards(float t) {
    reset_gl_state(opaque_black);
    draw_cards(t);
    return read_current(WIDTH, HEIGHT);
  }
};

// Five targets, six textures and the sphere mesh each advance the loading bar; the programs, the
// cone and the scratch blocks do not.
TEST_F(ShowGl, ContentSetupMakesEveryResourceOnce) {
  EXPECT_EQ(content_loading_steps, 12);
  EXPECT_EQ(rt_glow->width, WIDTH / 2);
  EXPECT_EQ(rt_glow_tmp->height, HEIGHT / 2);
  EXPECT_EQ(rt_main->width, WIDTH);
  EXPECT_EQ(tex_grain->width, 256);
  EXPECT_NE(scratch_big, nullptr);
  EXPECT_NE(scratch_small, nullptr);
  for (int k = 0; k < 3; k++) EXPECT_NEAR(cone_vertex_array[17 * 3 + k], cone_vertex_array[1 * 3 + k], 1e-6f);
  EXPECT_FLOAT_EQ(cone_vertex_array[1 * 3 + 1], 0.25f);
}

// Every row of the schedule runs with the target stack back at the screen, the scratch pool empty
// and no GL error.
TEST_F(ShowGl, EveryScheduledMomentRunsCleanly) {
  const float times[] = {0.0f, 2.5f, 8.0f, 9.5f, 12.0f, 16.0f, 17.0f, 19.85f, 21.0f, 28.0f, 28.25f, 28.5f, 33.0f, 37.0f};
  for (float t : times) {
    frame(t, Bands{{20, 2, 3, 3}});
    EXPECT_EQ(target_depth, 0) << t;
    EXPECT_EQ(scratch_in_use(), 0u) << t;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << t;
  }
}

// Full cones for the shown cells, one fan each in the cells' order, as the plain way draws them.
void draw_plain_cones(const unsigned char* shown) {
  for (int i = 0; i < CELL_COUNT; i++) {
    if (!shown[i]) continue;
    const float* rgb = cell_colours() + i * 3;
    const float* centre = cell_positions() + i * 3;
    if (i == 0)
      set_colour(0, 0, 0, 1);
    else
      set_colour(0.1f + 0.9f * rgb[0], 0.1f + 0.9f * rgb[1], 0.1f + 0.9f * rgb[2], 1);
    draw_begin(PRIM_TRIANGLE_FAN);
    for (int k = 0; k < CONE_VERTICES; k++)
      draw_vertex3(centre[0] + cone_vertex_array[k * 3], centre[1] + cone_vertex_array[k * 3 + 1],
                   cone_vertex_array[k * 3 + 2]);
    draw_end();
  }
}

Pixels cones_in_scene(const unsigned char* shown, bool batched) {
  static float whole[CELL_COUNT * CONE_RIM];
  std::fill(whole, whole + CELL_COUNT * CONE_RIM, 1.0f);
  push_render_target(rt_scene);
  reset_pass_state(nullptr);
  clear_to(0.1f, 0.1f, 0.1f, 1.0f);
  begin_2d(0);
  switch_on(SWITCH_DEPTH_TEST);
  set_depth_write(true);
  if (batched)
    draw_cone_batch(whole, shown);
  else
    draw_plain_cones(shown);
  Pixels rgba = read_current(rt_scene->width, rt_scene->height);
  pop_render_target();
  return rgba;
}

// The batch shows exactly the cones of the shown cells, whatever the frame before showed: a cell
// left out between shown ones must not keep its cone from an earlier frame.
TEST_F(ShowGl, TheConeBatchShowsTheShownCellsOnly) {
  update_cells(3.0f, Bands{});
  struct Case {
    const char* name;
    int every;  // cells i with i % every == 0 are shown; 0: only the last cell
  };
  const Case cases[] = {{"every cell", 1}, {"every third", 3}, {"every 250th", 250}, {"the last alone", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char shown[CELL_COUNT];
    for (int i = 0; i < CELL_COUNT; i++) shown[i] = c.every ? i % c.every == 0 : i == CELL_COUNT - 1;
    Pixels batched = cones_in_scene(shown, true);
    EXPECT_EQ(max_rgb_difference(batched, cones_in_scene(shown, false)), 0);
    // Some cone shows above the grey background.
    EXPECT_GT(rgb_sum(batched), rgb_sum(Pixels(batched.size(), 26)));
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The eye's picture does not depend on which bound cut its cones: a GPU's quick bound (cones
// left whole more often, hidden cells collapsed inside the drawn span) shows what the exact bound
// shows, from the zoomed-in opening with few cells in view to the shrinking iris without lids.
TEST_F(ShowGl, TheEyeLooksTheSameWhicheverBoundCutsItsCones) {
  for (float t : {0.6f, 2.5f, 5.0f, 7.0f, 9.0f}) {
    SCOPED_TRACE(testing::Message() << "t " << t);
    const FrameInput input = {t, {{24, 2, 12, 3}}};
    Pixels picture[2];
    for (int dear : {0, 1}) {
      fill_is_dear_override(dear);
      scene_eye(input, t, 0);
      picture[dear] = read_target(rt_scene);
    }
    fill_is_dear_override(-1);
    EXPECT_EQ(max_rgb_difference(picture[0], picture[1]), 0);
    EXPECT_GT(rgb_sum(picture[1]), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }
}

// Warming up on a GPU leaves nothing behind: the grain where it was, and the show's frames (the
// eye's too, its neighbour lists now from other moments) as they were.
TEST_F(ShowGl, WarmingUpLeavesTheShowsFramesAsTheyWere) {
  fill_is_dear_override(0);
  const float times[] = {2.5f, 9.5f, 17.0f, 28.25f, 30.0f};
  std::vector<Pixels> before;
  for (float t : times) before.push_back(frame(t, Bands{{24, 2, 12, 3}}));
  set_grain_seed(12345);
  warm_up_scenes(show_display());
  EXPECT_EQ(grain_seed(), 12345u);
  for (size_t i = 0; i < before.size(); i++)
    EXPECT_EQ(max_rgb_difference(frame(times[i], Bands{{24, 2, 12, 3}}), before[i]), 0) << "t " << times[i];
  fill_is_dear_override(-1);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Without mid and high bands there is no grain: the glow is multiplied by black and the screen is
// the tinted picture alone.
TEST_F(ShowGl, SilenceShowsTheTintedPictureWithoutGlow) {
  Pixels screen = frame(9.0f);
  Pixels main = read_target(rt_main);
  EXPECT_GT(rgb_sum(main), 0);
  const float tint[3] = {0.9f, 0.97f, 1.0f};
  for (size_t i = 0; i < main.size(); i++)
    if (i % 4 != 3) main[i] = static_cast<unsigned char>(std::lround(main[i] * tint[i % 4]));
  EXPECT_LE(max_rgb_difference(screen, main), 1);
}

// The frame's picture as separate blended draws compose it: the tint multiplied over the picture,
// the picture drawn into the half-size glow target and blurred, then on the screen two grain layers
// alpha-blended over black, the glow multiplied and the picture added.
Pixels composed_draw_by_draw(Bands bands) {
  push_render_target(rt_main);
  fill_screen(0.9f, 0.97f, 1.0f, 1.0f, RF_MUL | RF_NODEPTHTEST);
  pop_render_target();
  push_render_target(rt_glow);
  draw_render_target(rt_main, 1.0f, 0);
  pop_render_target();
  blur_pass(rt_glow, rt_glow_tmp, 0.0f, 1.75f);
  reset_gl_state(opaque_black);
  RandomState random = {GRAIN_SEED_START};
  for (float alpha : {grain_alpha_mid(bands.level[2]), grain_alpha_high(bands.level[3])}) {
    begin_2d(RF_ALPHA);
    bind_texture(tex_grain, 0);
    texture_matrix_scale(0, (float)WIDTH / tex_grain->width, (float)HEIGHT / tex_grain->height, 1.0f);
    float r1 = frand(&random);
    float r2 = frand(&random);
    texture_matrix_translate(0, r1, r2, 0.0f);
    set_colour(1.0f, 1.0f, 1.0f, alpha);
    draw_begin(PRIM_POLYGON);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      draw_tex_coord(0.5f * (c[0] + 1.0f), 0.5f * (c[1] + 1.0f));
      draw_vertex2(c[0], c[1]);
    }
    draw_end();
  }
  draw_render_target(rt_glow, 1.0f, RF_MUL);
  draw_render_target(rt_main, 1.0f, RF_ADD);
  return read_current(WIDTH, HEIGHT);
}

// The one composition pass leaves what the blended draws leave, within the rounding of their
// intermediate pictures: quiet and loud grain, over the eye, the shell, the boxes and a crossfade.
TEST_F(ShowGl, TheOnePassCompositionMatchesTheDrawByDrawOne) {
  struct Case {
    float t;
    Bands bands;
  };
  const Case cases[] = {{9.5f, {{24, 2, 12, 3}}}, {13.0f, {{0, 0, 2.0f, 2.86f}}}, {13.0f, {{0, 0, 0.6f, 0.4f}}},
                        {28.25f, {{20, 2, 3, 3}}}, {30.0f, {{0, 0, 1.0f, 1.0f}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " bands " << c.bands.level[2] << ", " << c.bands.level[3]);
    Pixels screen = frame(c.t, c.bands);
    EXPECT_EQ(grain_seed(), grain_seed_at_frame(1));
    Pixels reference = composed_draw_by_draw(c.bands);
    long differing = 0;
    for (size_t i = 0; i < screen.size(); i += 4)
      for (int k = 0; k < 3; k++)
        if (std::abs(screen[i + k] - reference[i + k]) > 3) {
          differing++;
          break;
        }
    EXPECT_LE(differing, WIDTH * HEIGHT / 200);
    EXPECT_LE(max_rgb_difference(screen, reference), 8);
    EXPECT_GT(rgb_sum(screen), 0);
  }
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The grain is at full strength from band 2 at 2 and band 3 at about 2.86: louder changes nothing,
// softer gives less glow. (At pattern 13 only the shell runs, which reads neither band.)
TEST_F(ShowGl, FullBandsGiveFullGrain) {
  Pixels full = frame(13.0f, Bands{{0, 0, 2.0f, 2.86f}});
  EXPECT_EQ(frame(13.0f, Bands{{0, 0, 8.0f, 30.0f}}), full);
  Pixels half = frame(13.0f, Bands{{0, 0, 1.0f, 1.0f}});
  Pixels main = read_target(rt_main);
  EXPECT_GT(rgb_sum(full), rgb_sum(half));
  EXPECT_GT(rgb_sum(half), rgb_sum(main));
}

// The title card is a flat line at the start of its pattern and open at 95 % half-way through.
TEST_F(ShowGl, TitleCardOpensFromALine) {
  Texture* logo = tex_logo;
  tex_logo = framed_texture(64);
  int width, height;
  lit_extent(cards(2.0f), &width, &height);
  EXPECT_EQ(height, 0);
  lit_extent(cards(2.5f), &width, &height);
  // The white inside is 62 of the 64 texels.
  EXPECT_NEAR(width, 0.95 * 62 / 64 * WIDTH, 2.0);
  EXPECT_NEAR(height, 0.95 * 62 / 64 * HEIGHT, 2.0);
  // Collapsing again towards the end of the pattern: a thin line across the screen.
  lit_extent(cards(2.997f), &width, &height);
  EXPECT_GT(height, 0);
  EXPECT_LT(height, HEIGHT / 15);
  EXPECT_GT(width, WIDTH / 2);
  lit_extent(cards(3.0f), &width, &height);
  EXPECT_EQ(width, 0);
  tex_logo = logo;
}

TEST_F(ShowGl, ClosingCardFadesInAndOut) {
  Texture* card = tex_endscreen;
  std::vector<unsigned char> grey(16 * 16 * 4, 200);
  tex_endscreen = create_texture_from_pixels(grey.data(), 16, 16, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  const float times[] = {34.9f, 35.25f, 36.0f, 36.75f, 37.5f};
  const float brightness[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
  for (int k = 0; k < 5; k++) {
    Pixels p = cards(times[k]);
    int centre = ((HEIGHT / 2) * WIDTH + WIDTH / 2) * 4;
    EXPECT_NEAR(p[centre], 200 * brightness[k], 2.0) << times[k];
  }
  tex_endscreen = card;
}

TEST_F(ShowGl, ShowAsksToQuitAtPatternThirtyEight) {
  EXPECT_EQ(timeline_render(show_display(), FrameInput{37.99f, Bands{}}, 1), 0);
  EXPECT_EQ(timeline_render(show_display(), FrameInput{38.0f, Bands{}}, 1), 1);
}

// Each frame draws on the screen of the settings it is handed: a 4:3 monitor's frame between two
// 16:9 ones has black bands above and below, and nothing of it stays for the next 16:9 frame.
TEST_F(ShowGl, EachFrameTakesTheLetterboxOfTheSettingsItIsHanded) {
  DisplaySettings four_by_three = show_display();
  four_by_three.aspect_ratio = 4.0f / 3.0f;
  four_by_three.letterbox_scale = letterbox_for_aspect(four_by_three.aspect_ratio);
  const float t = 2.5f;
  const Bands bands = {{24, 2, 12, 3}};
  Pixels wide = frame(t, bands);
  Pixels boxed = frame(t, bands, four_by_three);
  Pixels wide_again = frame(t, bands);
  EXPECT_EQ(max_rgb_difference(wide_again, wide), 0);
  // The band is trunc(180 x 0.75) = 135 rows high from row trunc(180 x 0.25 x 0.5) = 22.
  auto row_peak = [](const Pixels& p, int y) {
    int peak = 0;
    for (int x = 0; x < WIDTH; x++)
      for (int c = 0; c < 3; c++) peak = std::max(peak, static_cast<int>(p[(y * WIDTH + x) * 4 + c]));
    return peak;
  };
  int wide_lit_outside = 0, boxed_lit_inside = 0, boxed_lit_outside = 0;
  for (int y = 0; y < HEIGHT; y++) {
    bool outside = y < 22 || y >= 22 + 135;
    if (outside) wide_lit_outside += row_peak(wide, y) > 0;
    if (outside) boxed_lit_outside += row_peak(boxed, y) > 0;
    else boxed_lit_inside += row_peak(boxed, y) > 0;
  }
  EXPECT_GT(wide_lit_outside, 0);
  EXPECT_GT(boxed_lit_inside, 100);
  EXPECT_EQ(boxed_lit_outside, 0);
}

}  // namespace
