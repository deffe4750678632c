// Checks the include structure of a source tree against the layer order the README lists: no
// include runs back up or sideways, so no two folders can depend on each other round a loop.
// Leans on std::filesystem; reads the tree as files, builds nothing.
#pragma once

#include <string>
#include <vector>

// The engine's folders from the bottom layer up; folders on one README line share a layer.
struct LayerOrder {
  std::vector<std::vector<std::string>> layers;
};

// The layer order from a README's "Layout, bottom to top" block: each indented line that starts
// with folder names ("gl/ image/") is one layer, the first line the top.
LayerOrder layer_order_from_readme(const std::string& readme_text);

// One finding per include, in the listed folders, of a folder on the same layer or above (other
// than its own), "path:line: includes X: folder/ is not below folder/", or of a folder of the
// tree that is no layer at all, "path:line: includes X: folder/ is not a layer".
std::vector<std::string> upward_includes(const std::string& root, const LayerOrder& order);
