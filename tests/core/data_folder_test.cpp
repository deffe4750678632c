// The content folder from any current directory: the places in their order for programs in the
// build tree, an installed prefix and unknown places; the first folder that exists; the one
// message that lists every place when none does; content paths that keep their "data/" texts.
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

TEST(DataFolder, FirstPlaceThatIsAFolder) {
  TempDir dir;
  ASSERT_TRUE(write_file(dir.file("plain"), "not a folder"));
  ASSERT_EQ(mkdir(dir.file("content").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("later").c_str(), 0700), 0);
  EXPECT_EQ(first_folder({dir.file("missing"), dir.file("plain"), dir.file("content"), dir.file("later")}), 2);
  EXPECT_EQ(first_folder({dir.file("missing"), dir.file("plain")}), -1);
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
  find_data_folder();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(data_path("iris3.jpg"), "data/iris3.jpg");
  EXPECT_EQ(data_path("glsl/blur.vs"), "data/glsl/blur.vs");
}

TEST_F(DataFolderSearch, NoFolderAnywhereListsEveryPlace) {
  char exe[PATH_MAX] = "";
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  Places places = data_folder_places(exe);
  if (first_folder(places) >= 0) GTEST_SKIP() << "an installed copy of the content is on this machine";
  find_data_folder();
  std::string expected = "Could not find the show's data folder. Looked in:\n  " + dir.path + "/data";
  for (size_t i = 1; i < places.size(); i++) expected += "\n  " + places[i];
  EXPECT_EQ(recorded_texts(), std::vector<std::string>({expected}));
}

}  // namespace
