// Fatal and warning paths through the recorder: texts, whether the process would exit, the
// developer switch, and bounded formatting of long messages.
#include "core/errors.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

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

TEST_F(ErrorsTest, FatalErrorWouldExitUnlessTheDeveloperSwitchExists) {
  struct Case {
    const char* env;  // null: unset
    int would_exit;
  } cases[] = {{nullptr, 1}, {"", 0}, {"1", 0}};
  for (const Case& c : cases) {
    if (c.env) setenv("FUCK_ZELT", c.env, 1); else unsetenv("FUCK_ZELT");
    error_recorder_clear();
    fatal_error("Error occured while creating a window!");
    ASSERT_EQ(recorded_errors().size(), 1u);
    EXPECT_EQ(recorded_errors()[0].kind, ERROR_FATAL);
    EXPECT_EQ(recorded_errors()[0].text, "Error occured while creating a window!");
    EXPECT_EQ(recorded_errors()[0].would_exit, c.would_exit) << (c.env ? c.env : "(unset)");
  }
}

TEST_F(ErrorsTest, FormattedMessagesAndWarnings) {
  fatal_errorf("error opening file: %s", "data/iris3.jpg");
  warning_boxf("Error restoring display mode: %s", "DISP_CHANGE_FAILED");
  warning_box("RegisterClass failed");
  ASSERT_EQ(recorded_errors().size(), 3u);
  EXPECT_EQ(recorded_texts()[0], "error opening file: data/iris3.jpg");
  EXPECT_EQ(recorded_errors()[1].kind, ERROR_WARNING);
  EXPECT_EQ(recorded_errors()[1].would_exit, 0);
  EXPECT_EQ(recorded_texts()[1], "Error restoring display mode: DISP_CHANGE_FAILED");
  EXPECT_EQ(recorded_texts()[2], "RegisterClass failed");
}

TEST_F(ErrorsTest, OverlongMessagesAreCutAtTheBuffer) {
  std::string path(20000, 'x');
  fatal_errorf("error opening file: %s", path.c_str());
  warning_boxf("%s", path.c_str());
  ASSERT_EQ(recorded_errors().size(), 2u);
  EXPECT_EQ(recorded_texts()[0].size(), static_cast<size_t>(MESSAGE_BUFFER_SIZE - 1));
  EXPECT_EQ(recorded_texts()[0].substr(0, 20), "error opening file: ");
  EXPECT_EQ(recorded_texts()[1].size(), static_cast<size_t>(MESSAGE_BUFFER_SIZE - 1));
}

}  // namespace
