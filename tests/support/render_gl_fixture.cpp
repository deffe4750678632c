// Context, stack and probes for the render GL tests.
// Leans on tests/support and the render module.
#include "support/render_gl_fixture.h"

#include "core/display_settings.h"
#include "gl/gl_state.h"
#include "gl/read_back.h"
#include "gl/render_target.h"
#include "render/loading_bar.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace {

// The context the render targets were made in.
int targets_context = 0;

}  // namespace

// Takes its size from the open window, so the context has to be opened first.
DisplaySettings fixture_display() {
  DisplaySettings display = gl_test_display();
  display.aspect_ratio = 4 / 3.0f;
  display.letterbox_scale = 0.75f;
  display.pillarbox_scale = 1.0f;
  display.antialias = 0;
  return display;
}

void RenderGlTest::SetUp() {
  ASSERT_TRUE(gl_test_context_open(0, 0, context_kind()));
  // Render targets die with their context. The count changes when another kind is opened, so they
  // are made again then and otherwise shared between tests.
  if (targets_context != gl_test_context_count()) {
    targets_context = gl_test_context_count();
    init_render_targets(fixture_display());
  }
  // Set afresh for each test, as an earlier one may have drawn on another screen.
  set_screen(fixture_display());
  set_loading_done(1);
  reset_gl_state(nullptr);
  // GL can hold several error flags; emptying them keeps old errors out of the check in TearDown.
  while (glGetError() != GL_NO_ERROR) {
  }
  error_recorder_clear();
}

void RenderGlTest::TearDown() {
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(target_depth, 0);
}

int window_width() { return gl_test_display().screen_width; }
int window_height() { return gl_test_display().screen_height; }

Rgba probe(int x, int y) {
  unsigned char rgba[4];
  gl_read_pixel(x, y, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Reads the whole window's depth and picks one byte, so x and y must lie inside it. At width 1280,
// pixel (5, 2) is byte 2565.
int window_depth_byte(int x, int y) {
  const int width = window_width(), height = window_height();
  std::vector<unsigned char> depth(static_cast<size_t>(width) * height);
  if (!read_depth_bytes(width, height, 1, depth.data())) return -1;
  return depth[static_cast<size_t>(y) * width + x];
}

// Rgba holds ints, so differences can go negative without wrapping and a failure prints numbers.
void expect_rgba(const Rgba& actual, const Rgba& expected) {
  for (int i = 0; i < 4; i++)
    EXPECT_LE(std::abs(actual[i] - expected[i]), 3)
        << "channel " << i << ": " << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3];
}
