// Context, stack and probes for the render GL tests.
// Leans on tests/support and the render module.
#include "support/render_gl_fixture.h"

#include "app/app.h"
#include "core/display_settings.h"
#include "gl/gl_state.h"
#include "gl/read_back.h"
#include "gl/render_target.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace {

int opened_width = 0;
int opened_height = 0;
// The context the render targets were made in.
int targets_context = 0;

}  // namespace

void RenderGlTest::SetUp() {
  ASSERT_TRUE(gl_test_context_open(0, 0, context_kind()));
  if (targets_context != gl_test_context_count()) {
    targets_context = gl_test_context_count();
    opened_width = screen_width;
    opened_height = screen_height;
    init_render_targets();
  }
  screen_width = opened_width;
  screen_height = opened_height;
  aspect_ratio = 4 / 3.0f;
  letterbox_scale = 0.75f;
  pillarbox_scale = 1.0f;
  antialias = 0;
  loading_done = 1;
  reset_gl_state(nullptr);
  while (glGetError() != GL_NO_ERROR) {
  }
  error_recorder_clear();
}

void RenderGlTest::TearDown() {
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(target_depth, 0);
}

int window_width() { return opened_width; }
int window_height() { return opened_height; }

Rgba probe(int x, int y) {
  unsigned char rgba[4];
  gl_read_pixel(x, y, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

int window_depth_byte(int x, int y) {
  std::vector<unsigned char> depth(static_cast<size_t>(opened_width) * opened_height);
  if (!read_depth_bytes(opened_width, opened_height, 1, depth.data())) return -1;
  return depth[static_cast<size_t>(y) * opened_width + x];
}

void expect_rgba(const Rgba& actual, const Rgba& expected) {
  for (int i = 0; i < 4; i++)
    EXPECT_LE(std::abs(actual[i] - expected[i]), 3)
        << "channel " << i << ": " << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3];
}
