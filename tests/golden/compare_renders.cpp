// Compares two renders of the same frames, file by file: how many are byte-identical, how many
// agree within the golden rule, and the worst frame; for checking a change against the pictures.
// Leans on golden_compare.h and the renderer's PNG reading.
#include "golden_compare.h"
#include "renderer/png_frames.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pairs the PNG files of two folders by name and judges each pair with compare_frames, the second
// folder as the actual picture and the first as the reference. main goes on only when both sorted
// name lists are equal and not empty, then sums the per-frame results into one closing line. The
// exit status is 0 when every frame agrees, 1 when one does not and 2 when the comparison cannot
// be made.
std::vector<std::string> png_names(const char* dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir);
  if (!d) return names;
  while (dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
  }
  closedir(d);
  // readdir promises no order, and main compares the two lists element by element.
  std::sort(names.begin(), names.end());
  return names;
}

bool read_picture(const std::string& path, std::vector<uint8_t>* rgb) {
  int width = 0, height = 0;
  char error[256];
  if (read_png_rgb(path.c_str(), &width, &height, rgb, error, sizeof error)) return true;
  fprintf(stderr, "%s: %s\n", path.c_str(), error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: compare_renders BEFORE_DIR AFTER_DIR\n");
    return 2;
  }
  std::vector<std::string> names = png_names(argv[1]);
  if (names.empty() || names != png_names(argv[2])) {
    fprintf(stderr, "the folders do not hold the same frames\n");
    return 2;
  }
  int identical = 0, agree = 0, largest = 0;
  double worst_share = 0;
  std::string worst_name;
  for (const std::string& name : names) {
    std::vector<uint8_t> before, after;
    if (!read_picture(std::string(argv[1]) + "/" + name, &before) ||
        !read_picture(std::string(argv[2]) + "/" + name, &after))
      return 2;
    FrameComparison c = compare_frames(after, before);
    // Pixels are counted but size() is in bytes, three to a pixel: 288 differing pixels in 172800
    // bytes give 0.005.
    double share = before.empty() ? 0 : 3.0 * c.differing_pixels / before.size();
    identical += c.identical;
    agree += c.agrees;
    largest = std::max(largest, c.largest_difference);
    // With >= a frame is named even when every share is 0; on a tie the later name wins.
    if (share >= worst_share) worst_share = share, worst_name = name;
    if (!c.agrees) printf("%s: %.3f %% of pixels off by more than %d, up to %d\n", name.c_str(), 100 * share,
                          GOLDEN_TOLERANCE, c.largest_difference);
  }
  printf("%zu frames: %d byte-identical, %d within the golden rule; largest difference %d levels; most pixels "
         "off in %s (%.3f %%)\n",
         names.size(), identical, agree, largest, worst_name.c_str(), 100 * worst_share);
  return agree == static_cast<int>(names.size()) ? 0 : 1;
}
