// Camera-path sampling against a scripted clock, and the path tables written as source text.
#include "support/error_recorder.h"
#include "support/temp_dir.h"
#include "tools/path_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Samples a camera path under a clock the tests set by hand, then reads back the source text that
// write_path_file produces. The file goes into the current directory, so the fixture moves the
// process into a temporary one and back again. The recorder's state is global and is reset before
// each test.
unsigned fake_now = 0;
unsigned fake_timer() { return fake_now; }

struct PathRecorderTest : testing::Test {
  TempDir dir;
  std::string old_directory;
  FlyCamera* camera = nullptr;
  void SetUp() override {
    error_recorder_install();
    char buffer[4096];
    old_directory = getcwd(buffer, sizeof buffer);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    path_timer = fake_timer;
    path_started = 0;
    path_count = 0;
    // The target lies one unit along +z from the position, so the expected z axis is (0, 0, 1).
    float position[3] = {1, 2, 3}, target[3] = {1, 2, 4}, zero[3] = {0, 0, 0};
    camera = fly_camera_create(position, target, 60, zero, zero, 10, 1, "cam");
  }
  void TearDown() override {
    free(camera);
    // The directory is deleted later, when the fixture object is destroyed, so the process has to
    // leave it first.
    EXPECT_EQ(chdir(old_directory.c_str()), 0);
  }
  void sample_at(unsigned ms) {
    fake_now = ms;
    record_path_sample(camera);
  }
};

TEST_F(PathRecorderTest, CreationBuildsAnOrthonormalBasisFacingTheTarget) {
  EXPECT_FLOAT_EQ(camera->z_axis[2], 1);
  EXPECT_FLOAT_EQ(camera->x_axis[0], 1);
  EXPECT_FLOAT_EQ(camera->y_axis[1], -1) << "y = x cross z";
  EXPECT_STREQ(path_name, "cam");
}

TEST_F(PathRecorderTest, ThreeAndAHalfSecondsWriteThreeEntriesPerTable) {
  sample_at(1000);
  sample_at(2000);
  sample_at(3100);
  // Counted from the first sample, the times are 0, 1, 2.1 and 3.5 seconds, which fall into
  // entries 0 to 3. The count is 3 because the newest entry is left out, and the third row reads
  // 2.00 although it was taken at 2.1.
  sample_at(4500);
  EXPECT_EQ(path_count, 3);
  write_path_file();
  std::string text = read_file("cam_path.inc");
  std::string expected_table = "  { 0.00, {  1.000,   2.000,   3.000}},\n"
                               "  { 1.00, {  1.000,   2.000,   3.000}},\n"
                               "  { 2.00, {  1.000,   2.000,   3.000}},\n};\n\n";
  // rfind with position 0 can match only at the start, so this tests a prefix: the count line,
  // then the whole position table.
  EXPECT_EQ(text.rfind("int cam_pcnt=3;\n\nstatic Splinept cam_postab[]={\n" + expected_table, 0), 0u) << text;
  for (const char* table : {"cam_xtab", "cam_ytab", "cam_ztab"})
    EXPECT_NE(text.find(std::string("static Splinept ") + table + "[]={\n"), std::string::npos) << table;
}

TEST_F(PathRecorderTest, TimeColumnCountsSeconds) {
  // Nine samples one second apart fill entries 0 to 8; the clock starts at 5000 to show that times
  // are relative to the first sample.
  for (unsigned second = 0; second <= 8; second++) sample_at(5000 + second * 1000);
  write_path_file();
  std::string text = read_file("cam_path.inc");
  EXPECT_NE(text.find("  { 7.00, {"), std::string::npos);
  EXPECT_EQ(text.find("  { 8.00, {"), std::string::npos) << "the newest entry is not written";
}

TEST_F(PathRecorderTest, IndexPastTheTablesIsFatal) {
  sample_at(0);
  // 5,000,000 ms is entry 5000, beyond the end of the tables.
  EXPECT_FATAL(sample_at(5000 * 1000), "recordtable out of bounds thingy");
}

TEST_F(PathRecorderTest, NoSamplesWriteNoFile) {
  write_path_file();
  // A non-zero result from access means the file does not exist.
  EXPECT_NE(access("cam_path.inc", F_OK), 0);
}

}  // namespace
