// The developer tools in a real GL context: captured pixels in the BMP file, the statistics
// canvas on screen, and the fly camera's update.
#include "core/display_settings.h"
#include "gl/gl_state.h"
#include "gl/overlay_lines.h"
#include "gl/render_state.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "support/gl_kind_test.h"
#include "support/temp_dir.h"
#include "tools/frame_capture.h"
#include "tools/path_recorder.h"
#include "tools/stats_overlay.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Runs the capture, statistics and camera tools against a live GL context and checks the pixels,
// files and counters they leave behind. SetUp opens the context of the kind under test, then moves
// into a temporary directory, because the captures are written and read back by relative name.
// TearDown returns to the old directory before the fixture's TempDir member is destroyed. The
// tools keep their counters in globals, so the capture and camera tests set the ones they depend
// on before the first call.
struct ToolsGlTest : GlKindTest {
  TempDir dir;
  std::string old_directory;
  void SetUp() override {
    ASSERT_TRUE(gl_test_context_open(0, 0, context_kind()));
    error_recorder_install();
    char buffer[4096];
    old_directory = getcwd(buffer, sizeof buffer);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(old_directory.c_str()), 0); }
};

TEST_P(ToolsGlTest, CapturedPictureHoldsTheDrawnColourInBlueGreenRedOrder) {
  DisplaySettings display = gl_test_display();
  set_viewport_rect(0, 0, display.screen_width, display.screen_height);
  // Three different channel values, so that a swapped channel order shows up in the bytes read
  // below.
  set_clear_colour(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1);
  clear_colour_buffer();
  capture_count = 0;
  capture_frame(display);
  EXPECT_EQ(capture_count, 1);
  std::string bytes = read_file("qzf00000.bmp");
  // 54 is the 14-byte BMP file header plus the 40-byte info header, so byte 54 is the blue of the
  // first pixel. The size is asserted first because the reads below index into the string.
  ASSERT_EQ(bytes.size(), 54u + static_cast<size_t>(bmp_row_size(display.screen_width)) * display.screen_height);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 30);
  EXPECT_EQ(static_cast<unsigned char>(bytes[55]), 20);
  EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 10);
}

TEST_P(ToolsGlTest, PictureNamesGrowPastFiveDigitsAndUnwritableFilesAreSkipped) {
  capture_count = 100000;
  capture_frame(gl_test_display());
  EXPECT_EQ(access("qzf100000.bmp", F_OK), 0);
  ASSERT_EQ(mkdir("qzf100001.bmp", 0700), 0);  // a directory in the way: the file cannot be created
  capture_frame(gl_test_display());
  // The count advances for the failed capture too: 100000 plus two calls gives 100002.
  EXPECT_EQ(capture_count, 100002);
  rmdir("qzf100001.bmp");
}

TEST_P(ToolsGlTest, StatisticsAreShownAtOneTexelPerPixelInTheTopLeftCorner) {
  overlay_init();
  DisplaySettings display = gl_test_display();
  display.screen_width = 1280;
  display.screen_height = 1024;
  display.letterbox_scale = 1.0f;
  display.pillarbox_scale = 1.0f;
  set_screen(display);
  reset_gl_state(opaque_black);
  stats_overlay(display, FrameStats(), 0, 3.99f);
  // "t" of "time:" (0x04644300) is inked at glyph row 1 in column 1 only.
  unsigned char pixel[4];
  // GL counts rows from the bottom, so glyph row 1 from the top is 1024 - 1 - 1 = 1022.
  gl_read_pixel(1, display.screen_height - 1 - 1, pixel);
  EXPECT_GE(pixel[0], 250);
  gl_read_pixel(0, display.screen_height - 1 - 1, pixel);
  EXPECT_LE(pixel[0], 3);
  gl_read_pixel(200, display.screen_height - 1 - 1, pixel);
  EXPECT_LE(pixel[0], 3) << "nothing beyond the 128-pixel canvas";
  // Time, frame rate, counts, colour bits, depth and stencil bits, and the swap interval.
  EXPECT_EQ(stats_line, 6);
}

TEST_P(ToolsGlTest, FlyCameraUpdateWithinTheSameMillisecondMovesNothing) {
  // Static so that the lambda can read it without a capture. It stays at 1000, so both updates see
  // the same time.
  static unsigned now = 1000;
  path_timer = [] { return now; };
  path_started = 0;
  path_count = 0;
  // The velocity is not zero, so a time step above zero could show in position[0].
  float position[3] = {0, 0, 0}, target[3] = {0, 0, 1}, zero[3] = {0, 0, 0}, velocity[3] = {0.5f, 0, 0};
  FlyCamera* camera = fly_camera_create(position, target, 60, zero, velocity, 10, 1, "cam");
  fly_camera_update(camera);
  fly_camera_update(camera);
  EXPECT_EQ(camera->position[0], 0);
  EXPECT_FLOAT_EQ(camera->z_axis[2], 1);
  free(camera);
}

INSTANTIATE_GL_KINDS(ToolsGlTest);

}  // namespace
