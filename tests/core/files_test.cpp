// The whole-file readers on real files: contents, zero-byte files, and missing or unreadable files,
// which end the program with texts that end with the system's reason.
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

// Every reader ends the program on a missing file, naming it and the system's reason.
TEST_F(FilesTest, AMissingFileIsFatalAndNamesItsPath) {
  std::string path = dir.file("iris3.jpg");
  const char* p = path.c_str();
  std::string opening = "error opening file: " + path + " (No such file or directory)";
  std::string finding = "Couldn't find file " + path + " (No such file or directory)";
  EXPECT_FATAL(load_file(p), opening);
  EXPECT_FATAL(open_file(p), opening);
  EXPECT_FATAL(file_size(p), opening);
  EXPECT_FATAL(load_file_sized(p), finding);
}

// What opens but is not a regular file (here a directory) cannot be read whole: reading it is
// fatal, never a buffer with an unset tail; its size reads 0.
TEST_F(FilesTest, WhatIsNotARegularFileIsAReadError) {
  mkdir(dir.file("folder").c_str(), 0700);
  std::string path = dir.file("folder");
  std::string reading = "error reading file: " + path + " (Is a directory)";
  long size = 77;
  EXPECT_FATAL(load_file_measured(path.c_str(), &size), reading);
  EXPECT_FATAL(load_file_sized(path.c_str()), reading);
  EXPECT_EQ(file_size(path.c_str()), 0);
}

// Each way a path fails to open names the system's reason after the path.
TEST_F(FilesTest, OpenErrorsGiveTheSystemsReason) {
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
    std::string path = dir.file(c.name);
    EXPECT_FATAL(open_file(path.c_str()), "error opening file: " + path + " (" + c.reason + ")");
  }
}

// A file its reader may not open; root may open anything, so the check runs as an ordinary user.
TEST_F(FilesTest, AFileThatMayNotBeReadSaysPermissionDenied) {
  std::string path = dir.file("iris3.jpg");
  ASSERT_TRUE(write_file(path, "picture"));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_FATAL(
      {
        constexpr uid_t NOBODY = 65534;
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) exit(3);
        open_file(path.c_str());
      },
      "error opening file: " + path + " (Permission denied)");
}

}  // namespace
