// The include structure holds: the project's own tree against its README's layer order, and a
// small tree with the faults the check exists for, to show that each is found and named.
#include "include_rules.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const FIXTURE_README =
    "- Layout, bottom to top: each folder includes only folders below it\n"
    "\n"
    "      top/        the program\n"
    "      left/ right/        two peers; the description may run on\n"
    "                          to a second line (which/ is no layer)\n"
    "      base/       the ground\n"
    "\n"
    "  Beside them: tests/\n";

LayerOrder project_order() { return layer_order_from_readme(read_file("README.md")); }

TEST(IncludeRules, ReadmeListsTheLayersBottomUp) {
  LayerOrder order = layer_order_from_readme(FIXTURE_README);
  std::vector<std::vector<std::string>> expected{{"base"}, {"left", "right"}, {"top"}};
  EXPECT_EQ(order.layers, expected);

  LayerOrder project = project_order();
  ASSERT_GE(project.layers.size(), 10u) << "the README's layout block was not found or not read";
  EXPECT_EQ(project.layers.front(), std::vector<std::string>{"platform"});
  EXPECT_EQ(project.layers.back(), std::vector<std::string>{"renderer"});
}

TEST(IncludeRules, NoIncludeRunsBackUpInTheProject) {
  for (const auto& finding : upward_includes(".", project_order())) ADD_FAILURE() << finding;
}

struct FixtureTree : testing::Test {
  TempDir dir;
  void add(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(path)).parent_path());
    ASSERT_TRUE(write_file(dir.file(path), text));
  }
};

// Two peers that include each other close a loop between folders: both includes are named.
TEST_F(FixtureTree, FindsIncludesOfPeersOfLayersAboveAndOfUnlistedFolders) {
  add("base/util.h", "#include \"left/thing.h\"\n");
  add("left/thing.h", "#include \"base/util.h\"\n#include \"right/other.h\"\n");
  add("right/other.h", "#include <vector>\n#include \"left/thing.h\"\n");
  add("top/main.cpp", "#include \"left/thing.h\"\n#include \"tests/x.h\"\n#include \"kissfft/kiss_fft.h\"\n");
  add("tests/x.h", "#include \"top/main.h\"\n");
  std::vector<std::string> expected{
      "base/util.h:1: includes left/thing.h: left/ is not below base/",
      "left/thing.h:2: includes right/other.h: right/ is not below left/",
      "right/other.h:2: includes left/thing.h: left/ is not below right/",
      "top/main.cpp:2: includes tests/x.h: tests/ is not a layer",
  };
  EXPECT_EQ(upward_includes(dir.path, layer_order_from_readme(FIXTURE_README)), expected);
}

}  // namespace
