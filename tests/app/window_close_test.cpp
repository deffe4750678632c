// Closing the demo window the way a window manager does: the window goes with its GL context, and
// the quit follows; the shutdown's teardown after it finds nothing left to release.
#include "app/app.h"
#include "app/gl_window.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(WindowClose, CloseRequestDestroysTheWindowWithItsContextAndQuits) {
  ASSERT_TRUE(gl_test_context_open(64, 64));
  ASSERT_NE(glGetString(GL_VERSION), nullptr);
  PlatformMessage close = {PM_CLOSE, demo_window, 0};
  message_dispatch(&close);
  // With the context deleted none is current, and GL answers nothing.
  EXPECT_EQ(glGetString(GL_VERSION), nullptr);
  PlatformMessage next;
  ASSERT_TRUE(message_peek(&next));
  EXPECT_EQ(next.type, PM_QUIT);
  destroy_gl_window();
  EXPECT_EQ(demo_window, nullptr);
}

}  // namespace
