// The beat-marker table written as source text, run inside a private directory.
#include "audio/ticks.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class TickFile : public testing::Test {
 protected:
  // The table is written to the relative name ticks.inc, so the whole process moves into the
  // temporary folder.
  void SetUp() override {
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
  }
  void TearDown() override {
    // Entries outlive a test, so they are cleared before the next one adds its own. The process
    // then leaves the folder before dir, a member, is destroyed.
    clear_ticks();
    ASSERT_EQ(chdir(previous), 0);
  }
  TempDir dir;
  char previous[4096];
};

TEST_F(TickFile, EntriesArePatternAndRowWithTrailingCommas) {
  write_file("ticks.inc", "an older, longer file that must be replaced entirely\n");
  // Each entry splits into entry / 64 and entry % 64: 70 gives 64*1 + 6, and 4097 gives 64*64 + 1.
  const int entries[] = {0, 70, 4097};
  for (int entry : entries) add_tick(entry);
  write_tick_file();
  EXPECT_EQ(read_file("ticks.inc"),
            "static int ticktable[]={\n"
            " 64*0 + 0,\n"
            " 64*1 + 6,\n"
            " 64*64 + 1,\n"
            "};\n");
}

TEST_F(TickFile, AFileThatCannotBeMadeIsSkipped) {
  // A folder of that name cannot be opened for writing, even by root.
  ASSERT_EQ(mkdir("ticks.inc", 0755), 0);
  add_tick(5);
  write_tick_file();
  struct stat info;
  ASSERT_EQ(stat("ticks.inc", &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
