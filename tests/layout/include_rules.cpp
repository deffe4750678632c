// The include checks: the README's layer order and every quoted include of the engine's folders.
// Leans on std::filesystem and <regex>.
#include "include_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Takes the folder layers from the README text and reports quoted includes that do not point to a
// lower layer. layer_order_from_readme yields the order; upward_includes turns it into a map from
// folder to level, 0 at the bottom, and checks the includes that engine_files collects from the
// same folders. Each finding is one line of text, and an empty result means that nothing was
// found.
struct Include {
  std::string path;  // "folder/name.h" as written
  int line;
};

struct SourceFile {
  std::string path;  // relative to the root: "folder/name.cpp"
  std::vector<Include> includes;
};

std::string folder_of(const std::string& path) { return path.substr(0, path.find('/')); }

bool is_source(const fs::path& path) {
  std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp";
}

std::vector<Include> quoted_includes(const fs::path& file) {
  // A lower-case folder and a slash are required, so "include_rules.h" and <vector> are both
  // passed over.
  static const std::regex include_line(R"(^\s*#\s*include\s+"([a-z_]+/[^"]+)\")");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  int number = 0;
  std::smatch match;
  while (std::getline(in, text)) {
    ++number;
    if (std::regex_search(text, match, include_line)) includes.push_back({match[1].str(), number});
  }
  return includes;
}

// Every .h and .cpp of the listed folders, in a stable order.
std::vector<SourceFile> engine_files(const std::string& root, const LayerOrder& order) {
  std::vector<SourceFile> files;
  for (const auto& layer : order.layers) {
    for (const auto& folder : layer) {
      fs::path dir = fs::path(root) / folder;
      std::error_code error;
      // The error_code forms do not throw: a listed folder that does not exist adds no files, and
      // an error during the walk ends it for that folder.
      for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || !is_source(it->path())) continue;
        files.push_back({fs::relative(it->path(), root).generic_string(), quoted_includes(it->path())});
      }
    }
  }
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::map<std::string, int> layer_index(const LayerOrder& order) {
  std::map<std::string, int> index;
  for (size_t i = 0; i < order.layers.size(); ++i)
    for (const auto& folder : order.layers[i]) index[folder] = static_cast<int>(i);
  return index;
}

}  // namespace

LayerOrder layer_order_from_readme(const std::string& readme_text) {
  // A layer line is indented by at least four spaces, and a folder name counts only with its slash
  // and a space after it; the match stops at the first word of another form.
  static const std::regex layer_line(R"(^ {4,}((?:[a-z_]+/ +)+))");
  static const std::regex folder(R"(([a-z_]+)/)");
  LayerOrder order;
  std::istringstream in(readme_text);
  std::string text;
  bool in_block = false;
  while (std::getline(in, text)) {
    if (text.find("Layout, bottom to top") != std::string::npos) {
      in_block = true;
      continue;
    }
    if (!in_block) continue;
    if (text.find("Beside them") != std::string::npos) break;
    std::smatch match;
    if (!std::regex_search(text, match, layer_line)) continue;
    std::vector<std::string> layer;
    std::string names = match[1].str();
    for (std::sregex_iterator it(names.begin(), names.end(), folder), end; it != end; ++it) layer.push_back((*it)[1]);
    // Each line goes in front of those before it, so the last one listed becomes level 0: lines
    // "app/", "render/", "core/" end as core 0, render 1, app 2.
    order.layers.insert(order.layers.begin(), layer);
  }
  return order;
}

std::vector<std::string> upward_includes(const std::string& root, const LayerOrder& order) {
  std::map<std::string, int> layers = layer_index(order);
  std::vector<std::string> findings;
  for (const auto& file : engine_files(root, order)) {
    std::string own = folder_of(file.path);
    for (const auto& include : file.includes) {
      std::string target = folder_of(include.path);
      auto level = layers.find(target);
      std::string where = file.path + ":" + std::to_string(include.line) + ": includes " + include.path + ": ";
      // A folder without a level is reported only if it exists under the root; otherwise the
      // include, such as "ogg/ogg.h", is taken to be from outside the engine.
      if (level == layers.end()) {
        if (fs::is_directory(fs::path(root) / target)) findings.push_back(where + target + "/ is not a layer");
      } else if (target != own && level->second >= layers.at(own)) {
        findings.push_back(where + target + "/ is not below " + own + "/");
      }
    }
  }
  return findings;
}
