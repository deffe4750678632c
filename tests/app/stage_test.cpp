// The stage that stands for a mode the display keeps out: scaled uniformly into the window between
// black bands, as a monitor set to keep the aspect shows a mode; and a window made opaque.
// Real GL: a stage in the test context, presented into the window's framebuffer and read back.
#include "app/gl_window.h"
#include "gl/gl_procs.h"
#include "platform/video_stage.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace {

bool operator==(const StageRect& a, const StageRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The modes a compositor scales over a 1920 x 1080 output, a high-density output of the same
// shape, and a mode wider than the window.
TEST(Stage, FitsTheModeUniformlyAndCentred) {
  const struct {
    int stage_width, stage_height, window_width, window_height;
    StageRect fit;
  } cases[] = {
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},
      {1024, 768, 1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, 1920, 1080, {285, 0, 1350, 1080}},
      {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},
      {1920, 1080, 3840, 2160, {0, 0, 3840, 2160}},
      {1280, 720, 1024, 768, {0, 96, 1024, 576}},
      {2560, 1080, 1920, 1080, {0, 135, 1920, 810}},
  };
  for (const auto& c : cases) {
    StageRect fit = stage_fit(c.stage_width, c.stage_height, c.window_width, c.window_height);
    EXPECT_TRUE(fit == c.fit) << c.stage_width << "x" << c.stage_height << " in " << c.window_width << "x"
                              << c.window_height << ": " << fit.x << " " << fit.y << " " << fit.width << " "
                              << fit.height;
  }
}

std::array<int, 4> window_pixel(int x, int y) {
  unsigned char rgba[4];
  gl_read_pixel(x, y, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The state the program drew with, as a present must leave it: the stage bound for drawing, a
// colour mask without green and the clear colour 0.1, 0.2, 0.3, 0.4.
void set_program_state(const Stage& stage) {
  glBindFramebuffer(GL_FRAMEBUFFER, stage.framebuffer);
  glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
  glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
}

void expect_program_state(const Stage& stage, const char* after) {
  GLfloat clear_colour[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_colour);
  const std::array<float, 4> kept_clear = {clear_colour[0], clear_colour[1], clear_colour[2], clear_colour[3]};
  const std::array<float, 4> asked_clear = {0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(kept_clear, asked_clear) << after;
  GLboolean mask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && mask[3]) << after;
  GLint draw = -1, read = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  EXPECT_EQ(draw, static_cast<GLint>(stage.framebuffer)) << after;
  EXPECT_EQ(read, static_cast<GLint>(stage.framebuffer)) << after;
}

struct Probe {
  int x, y;
  std::array<int, 4> colour;
};

void expect_window(const Probe* probes, size_t count, const char* after) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (size_t i = 0; i < count; i++)
    EXPECT_EQ(window_pixel(probes[i].x, probes[i].y), probes[i].colour) << after << " " << probes[i].x << ","
                                                                          << probes[i].y;
}

// A 4:3 stage in a 16:9 window: red where the stage lands, opaque black beside it. The stage's
// alpha 0 (a picture's letterbox holds it) comes along until the window is made opaque, which
// changes no colour.
TEST(Stage, PresentsBetweenOpaqueBlackBandsAndTheWindowIsMadeOpaque) {
  // A window of its own size: another test may have left a smaller one.
  destroy_gl_window();
  ASSERT_TRUE(gl_test_context_open(320, 180));
  ASSERT_TRUE(window_has_alpha()) << "the test needs a window with alpha to see it made opaque";
  glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
  glClear(GL_COLOR_BUFFER_BIT);

  Stage stage;
  ASSERT_TRUE(stage_create(&stage, 40, 30, 16, 0));
  glClearColor(1, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  set_program_state(stage);
  stage_present(&stage, 320, 180);
  expect_program_state(stage, "after the present");
  const std::array<int, 4> black = {0, 0, 0, 255}, clear_red = {255, 0, 0, 0}, red = {255, 0, 0, 255};
  const Probe presented[] = {{0, 90, black},        {39, 0, black},        {40, 0, clear_red},  {160, 90, clear_red},
                             {279, 179, clear_red}, {280, 179, black},     {319, 90, black}};
  expect_window(presented, std::size(presented), "presented");

  set_program_state(stage);
  window_make_opaque();
  expect_program_state(stage, "after making it opaque");
  const Probe opaque[] = {{0, 90, black}, {40, 0, red}, {160, 90, red}, {279, 179, red}, {319, 90, black}};
  expect_window(opaque, std::size(opaque), "made opaque");

  stage_delete(&stage);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
