// Sync with the display: the demo window's context asks for it as made, and the interval the
// platform reports set is the one the context holds; off is 0.
#include "app/gl_window.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

namespace {

TEST(SwapInterval, TheDemoWindowAsksForSyncAndOffIsZero) {
  // A fresh demo window, made as the program makes it.
  destroy_gl_window();
  vsync_wanted = 1;
  ASSERT_TRUE(gl_test_context_open(64, 64));
  vsync_wanted = 0;
  int made = gl_swap_interval();
  // Adaptive where the driver offers it, else every blank; a driver without swap control (Xvfb's)
  // refuses both and keeps 0.
  int asked = gl_set_swap_interval(1);
  RecordProperty("swap_interval", asked);
  printf("swap interval with sync: %d\n", asked);
  EXPECT_TRUE(asked == -1 || asked == 1 || asked == 0) << asked;
  EXPECT_EQ(made, asked);
  EXPECT_EQ(gl_swap_interval(), asked);
  EXPECT_EQ(gl_set_swap_interval(0), 0);
  EXPECT_EQ(gl_swap_interval(), 0);
}

}  // namespace
