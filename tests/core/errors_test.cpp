// Fatal and warning paths through the recorder: texts, the exit of a fatal error whatever the
// developer switch says, and bounded formatting of long messages.
#include "core/errors.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct ErrorsTest : testing::Test {
  void SetUp() override {
    unsetenv("FUCK_ZELT");
    error_recorder_install();
  }
  void TearDown() override { unsetenv("FUCK_ZELT"); }
};

// Leaves at once, so that a sanitizer's exit-time leak check does not judge what the box layer keeps.
void report_teardown() {
  fprintf(stderr, "teardown ran\n");
  _exit(1);
}

// The user's path, without a recorder (and without a display, so the box returns at once): the
// text on stderr, the teardown, status 1. The developer switch no longer lets a fatal error
// return, whether it is unset, empty or set.
TEST_F(ErrorsTest, AFatalErrorTearsDownAndEndsTheProcessWhateverTheDeveloperSwitch) {
  const char* settings[] = {nullptr, "", "1"};
  for (const char* env : settings) {
    SCOPED_TRACE(env ? env : "(unset)");
    if (env) setenv("FUCK_ZELT", env, 1); else unsetenv("FUCK_ZELT");
    EXPECT_FATAL(fatal_error("Error occured while creating a window!"), "Error occured while creating a window!");
    EXPECT_EXIT(
        {
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          set_error_recorder(nullptr);
          set_fatal_teardown(report_teardown);
          fatal_error("window init failed");
        },
        testing::ExitedWithCode(1), "VORX: Umbrafold: window init failed\n(.|\n)*teardown ran\n");
  }
}

TEST_F(ErrorsTest, FormattedMessagesAndWarnings) {
  EXPECT_FATAL(fatal_errorf("error opening file: %s", "data/iris3.jpg"), "error opening file: data/iris3.jpg");
  warning_boxf("Error restoring display mode: %s", "DISP_CHANGE_FAILED");
  warning_box("RegisterClass failed");
  ASSERT_EQ(recorded_errors().size(), 2u);
  EXPECT_EQ(recorded_errors()[0].kind, ERROR_WARNING);
  EXPECT_EQ(recorded_texts()[0], "Error restoring display mode: DISP_CHANGE_FAILED");
  EXPECT_EQ(recorded_texts()[1], "RegisterClass failed");
}

TEST_F(ErrorsTest, OverlongMessagesAreCutAtTheBuffer) {
  std::string path(20000, 'x');
  EXPECT_FATAL(fatal_errorf("error opening file: %s", path.c_str()),
               "error opening file: " + path.substr(0, MESSAGE_BUFFER_SIZE - 1 - 20));
  warning_boxf("%s", path.c_str());
  ASSERT_EQ(recorded_errors().size(), 1u);
  EXPECT_EQ(recorded_texts()[0].size(), static_cast<size_t>(MESSAGE_BUFFER_SIZE - 1));
}

}  // namespace
