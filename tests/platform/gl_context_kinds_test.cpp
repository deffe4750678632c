// Each kind of GL context made through the platform layer in a real window: what the driver says
// it made, a clear read back, and the stage's scaled present and opaque pass working on it.
// Real GL (Mesa under the test X server); the test reads the driver's own answers directly.
#include "platform/video.h"
#include "platform/video_stage.h"
#include "support/gl_context.h"
#include "support/gl_kind_test.h"

// The framebuffer binding of GL 3.0, which every kind has (the build declares the entry points).
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr int WINDOW_SIZE = 64;

// A small framed window with a context of the kind the test runs on, gone after the test.
struct ContextKindTest : GlKindTest {
  PlatformWindow* window = nullptr;

  void SetUp() override {
    ASSERT_TRUE(video_init()) << video_error();
    gl_context_choose(context_kind());
    WindowDesc desc = {"context kind", WINDOW_FRAMED, 0, 0, WINDOW_SIZE, WINDOW_SIZE, default_window_proc};
    PixelFormat format = {24, 8, 16, 0, 1, 0, 0};
    window = window_create(&desc, &format);
    ASSERT_NE(window, nullptr) << video_error();
    ASSERT_TRUE(gl_context_create(window)) << video_error();
  }

  void TearDown() override {
    if (window) window_destroy(window);
    gl_context_choose(GL_CONTEXT_BEST);
  }
};

std::string gl_string(GLenum name) {
  const char* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

std::array<int, 4> pixel(int x, int y) {
  unsigned char rgba[4];
  gl_read_pixel(x, y, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST_P(ContextKindTest, TheDriverMadeTheKindAskedFor) {
  std::string version = gl_string(GL_VERSION);
  int es = version.rfind("OpenGL ES", 0) == 0;
  EXPECT_EQ(es, GetParam() == GL_CONTEXT_ES) << version;
  if (es) {
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3) << version;
  } else {
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    GLint wanted = GetParam() == GL_CONTEXT_CORE ? GL_CONTEXT_CORE_PROFILE_BIT : GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
    EXPECT_EQ(mask, wanted) << version;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << version;
}

TEST_P(ContextKindTest, AClearReadsBack) {
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<int, 4> read = pixel(WINDOW_SIZE / 2, WINDOW_SIZE / 2);
  EXPECT_EQ(read[0], 255);
  EXPECT_NEAR(read[1], 128, 1);
  EXPECT_EQ(read[2], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << gl_string(GL_VERSION);
}

// A stage of another shape, cleared to green and presented: scaled between black bands, and the
// state the program drew with is as it was.
TEST_P(ContextKindTest, TheStageScalesOntoTheWindow) {
  Stage stage;
  ASSERT_TRUE(stage_create(&stage, 32, 16, 16, 0)) << gl_string(GL_VERSION);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  stage_present(&stage, WINDOW_SIZE, WINDOW_SIZE);
  GLint draw = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  EXPECT_EQ(static_cast<unsigned>(draw), stage.framebuffer);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[1], 1.0f);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  EXPECT_EQ(pixel(WINDOW_SIZE / 2, WINDOW_SIZE / 2), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(pixel(WINDOW_SIZE / 2, 2), (std::array<int, 4>{0, 0, 0, 255}));
  stage_delete(&stage);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << gl_string(GL_VERSION);
}

TEST_P(ContextKindTest, TheWindowIsMadeOpaque) {
  window_has_alpha();
  glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  window_make_opaque();
  std::array<int, 4> read = pixel(1, 1);
  EXPECT_EQ(read[2], 255);
  EXPECT_EQ(read[3], 255);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << gl_string(GL_VERSION);
}

INSTANTIATE_GL_KINDS(ContextKindTest);

}  // namespace
