// The whole-file readers on real files: contents, zero-byte files, and missing or unreadable files
// with the developer switch set, where the readers must hand back their defined fallbacks and
// their texts end with the system's reason.
#include "core/files.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct FilesTest : testing::Test {
  TempDir dir;
  void SetUp() override { error_recorder_install(); }
  void TearDown() override { unsetenv("FUCK_ZELT"); }
};

TEST_F(FilesTest, ReadsWholeFilesByteForByte) {
  std::string bytes("a\0b\r\nc", 6);
  ASSERT_TRUE(write_file(dir.file("data.bin"), bytes));
  std::string path = dir.file("data.bin");
  char* whole = load_file(path.c_str());
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(std::string(whole, 6), bytes);
  long size = 0;
  char* measured = load_file_measured(path.c_str(), &size);
  EXPECT_EQ(size, 6);
  free(measured);
  EXPECT_EQ(file_size(path.c_str()), 6);
  char* sized = load_file_sized(path.c_str());
  EXPECT_EQ(last_file_size, 6);
  EXPECT_EQ(memcmp(sized, bytes.data(), 6), 0);
  free(whole);
  free(sized);
  EXPECT_TRUE(recorded_errors().empty());
}

TEST_F(FilesTest, ZeroByteFileGivesAnEmptyBuffer) {
  ASSERT_TRUE(write_file(dir.file("empty"), ""));
  std::string path = dir.file("empty");
  char* whole = load_file(path.c_str());
  EXPECT_NE(whole, nullptr);
  EXPECT_EQ(file_size(path.c_str()), 0);
  char* sized = load_file_sized(path.c_str());
  EXPECT_EQ(last_file_size, 0);
  free(whole);
  free(sized);
  EXPECT_TRUE(recorded_errors().empty());
}

TEST_F(FilesTest, MissingFileReportsItsPathAndReturnsTheFallbacks) {
  setenv("FUCK_ZELT", "", 1);
  std::string path = dir.file("iris3.jpg");
  last_file_size = 77;
  EXPECT_EQ(load_file(path.c_str()), nullptr);
  EXPECT_EQ(open_file(path.c_str()), nullptr);
  EXPECT_EQ(file_size(path.c_str()), 0);
  char* text = load_file_sized(path.c_str());
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(last_file_size, 77);
  free(text);
  std::string opening = "error opening file: " + path + " (No such file or directory)";
  std::string finding = "Couldn't find file " + path + " (No such file or directory)";
  EXPECT_EQ(recorded_texts(), (std::vector<std::string>{opening, opening, opening, finding}));
  EXPECT_EQ(recorded_errors()[0].would_exit, 0);
}

// What opens but is not a regular file (here a directory) cannot be read whole: each reader
// reports it once and hands back its fallback, never a buffer with an unset tail.
TEST_F(FilesTest, WhatIsNotARegularFileIsAReadError) {
  setenv("FUCK_ZELT", "", 1);
  mkdir(dir.file("folder").c_str(), 0700);
  std::string path = dir.file("folder");
  long size = 77;
  EXPECT_EQ(load_file_measured(path.c_str(), &size), nullptr);
  EXPECT_EQ(size, 0);
  last_file_size = 5;
  char* text = load_file_sized(path.c_str());
  EXPECT_STREQ(text, "");
  EXPECT_EQ(last_file_size, 5);
  free(text);
  std::string reading = "error reading file: " + path + " (Is a directory)";
  EXPECT_EQ(recorded_texts(), (std::vector<std::string>{reading, reading}));
}

// Each way a path fails to open names the system's reason after the path.
TEST_F(FilesTest, OpenErrorsGiveTheSystemsReason) {
  setenv("FUCK_ZELT", "", 1);
  ASSERT_TRUE(write_file(dir.file("plain"), "a file, not a folder"));
  ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"iris3.jpg", "No such file or directory"},
      {"plain/iris3.jpg", "Not a directory"},
      {"loop", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    error_recorder_clear();
    std::string path = dir.file(c.name);
    EXPECT_EQ(open_file(path.c_str()), nullptr);
    EXPECT_EQ(recorded_texts(), std::vector<std::string>{"error opening file: " + path + " (" + c.reason + ")"});
  }
}

// A file its reader may not open; root may open anything, so the check runs as an ordinary user.
TEST_F(FilesTest, AFileThatMayNotBeReadSaysPermissionDenied) {
  setenv("FUCK_ZELT", "", 1);
  std::string path = dir.file("iris3.jpg");
  ASSERT_TRUE(write_file(path, "picture"));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  std::string expected = "error opening file: " + path + " \\(Permission denied\\)";
  EXPECT_EXIT(
      {
        constexpr uid_t NOBODY = 65534;
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) exit(3);
        open_file(path.c_str());
        fprintf(stderr, "%s\n", recorded_texts().empty() ? "nothing recorded" : recorded_texts()[0].c_str());
        _exit(0);
      },
      testing::ExitedWithCode(0), expected);
}

}  // namespace
