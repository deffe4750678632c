// The content folder from any current directory: the places in their order for programs in the
// build tree, an installed prefix and unknown places; the first folder that holds the show's
// content, each other place with the reason it is passed over; the one message that lists every
// place with its reason when none fits; content paths that keep their "data/" texts.
#include "core/data_folder.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Places = std::vector<std::string>;

TEST(DataFolder, PlacesInOrderWithoutRepeats) {
  const std::string installed = INSTALLED_DATA;
  const struct {
    std::string exe;
    Places places;
  } cases[] = {
      {"/home/ann/umbrafold/umbrafold", {"data", "/home/ann/umbrafold/data", "/home/ann/share/umbrafold", installed}},
      {"/tmp/t/bin/umbrafold", {"data", "/tmp/t/bin/data", "/tmp/t/share/umbrafold", installed}},
      // Installed where the build was configured to go: the two installed places are one.
      {INSTALLED_BINDIR "/umbrafold", {"data", INSTALLED_BINDIR "/data", installed}},
      {"", {"data", installed}},
  };
  for (const auto& c : cases) EXPECT_EQ(data_folder_places(c.exe), c.places) << c.exe;
}

// A place counts only when it holds the show's music; every other one says why it was passed over.
TEST(DataFolder, FirstPlaceThatHoldsTheContent) {
  TempDir dir;
  ASSERT_TRUE(write_file(dir.file("plain"), "not a folder"));
  const char* folders[] = {"empty", "unrelated", "mark-folder", "content", "later"};
  for (const char* folder : folders) ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0700), 0);
  ASSERT_TRUE(write_file(dir.file("unrelated/notes.txt"), "someone else's data"));
  ASSERT_EQ(mkdir(dir.file("mark-folder/melodi3.ogg").c_str(), 0700), 0);
  ASSERT_TRUE(write_file(dir.file("content/melodi3.ogg"), "music"));
  ASSERT_TRUE(write_file(dir.file("later/melodi3.ogg"), "music"));
  ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
  const struct {
    const char* place;
    const char* reason;
  } cases[] = {
      {"missing", "no such folder"},
      {"plain", "not a folder"},
      {"plain/data", "no such folder"},
      {"loop", "cannot be read: Too many levels of symbolic links"},
      {"empty", "holds no melodi3.ogg"},
      {"unrelated", "holds no melodi3.ogg"},
      {"mark-folder", "its melodi3.ogg is not a file"},
      {"content", ""},
  };
  Places places;
  for (const auto& c : cases) {
    EXPECT_EQ(folder_unfit_reason(dir.file(c.place)), c.reason) << c.place;
    places.push_back(dir.file(c.place));
  }
  EXPECT_EQ(first_folder(places), 7);
  places.push_back(dir.file("later"));
  EXPECT_EQ(first_folder(places), 7);
  places.erase(places.begin() + 7);
  EXPECT_EQ(first_folder(places), 7);
  EXPECT_EQ(first_folder({dir.file("missing"), dir.file("empty")}), -1);
  EXPECT_EQ(first_folder({}), -1);
}

struct DataFolderSearch : testing::Test {
  char previous[PATH_MAX];
  TempDir dir;
  void SetUp() override {
    error_recorder_install();
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previous), 0);
    find_data_folder();
  }
};

TEST_F(DataFolderSearch, DataInTheCurrentFolderKeepsRelativePaths) {
  ASSERT_EQ(mkdir("data", 0700), 0);
  ASSERT_TRUE(write_file("data/melodi3.ogg", "music"));
  find_data_folder();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(data_path("iris3.jpg"), "data/iris3.jpg");
  EXPECT_EQ(data_path("glsl/blur.vs"), "data/glsl/blur.vs");
}

// An unrelated data/ in the current folder is passed over like a missing one; the message says
// for each place why.
TEST_F(DataFolderSearch, NoFolderAnywhereListsEveryPlaceWithItsReason) {
  char exe[PATH_MAX] = "";
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  Places places = data_folder_places(exe);
  if (first_folder(places) >= 0) GTEST_SKIP() << "an installed copy of the content is on this machine";
  for (int unrelated : {0, 1}) {
    if (unrelated) {
      ASSERT_EQ(mkdir("data", 0700), 0);
      ASSERT_TRUE(write_file("data/notes.txt", "someone else's data"));
    }
    std::string expected = "Could not find the show's data folder. Looked in:\n  " + dir.path + "/data (" +
                           (unrelated ? "holds no melodi3.ogg" : "no such folder") + ")";
    for (size_t i = 1; i < places.size(); i++)
      expected += "\n  " + places[i] + " (" + folder_unfit_reason(places[i]) + ")";
    EXPECT_FATAL(find_data_folder(), expected);
  }
}

}  // namespace
