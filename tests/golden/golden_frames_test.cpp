// Golden frames: moments of the show rendered by the real umbrafold-render and compared with the
// committed reference pictures. On a mismatch the frame and a difference image are written to
// tests/golden/failures/ in the build tree; UMBRAFOLD_GOLDEN_UPDATE=1 rewrites the references.
#include "golden_compare.h"
#include "renderer/frame_timing.h"
#include "renderer/png_frames.h"
#include "run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Moment {
  std::string name;
  std::string time;
  std::string aspect;
};

std::vector<Moment> read_moments() {
  std::vector<Moment> moments;
  std::ifstream file(std::string(GOLDEN_DIR) + "/moments.txt");
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Moment moment;
    fields >> moment.name >> moment.time >> moment.aspect;
    if (moment.aspect.empty()) moment.aspect = "16:9";
    if (!moment.name.empty()) moments.push_back(moment);
  }
  return moments;
}

// One frame at 60 frames a second, the first of the show's grid at or after the moment (the next
// one lies 0.0023 patterns later); its file is numbered on that grid.
std::string render_moment(const Moment& moment, const char* kind, const TempDir& dir, std::string* error) {
  int64_t frame = first_frame_at_pattern(std::atof(moment.time.c_str()), 60);
  std::string frames = std::to_string(frame) + "-" + std::to_string(frame + 1);
  ProgramRun run = run_renderer({"--gl", kind, "--size", "320x180", "--fps", "60", "--frames", frames, "--aspect",
                                 moment.aspect, "--quiet", "--out", dir.file(moment.name + "-%d.png")});
  *error = run.err;
  return run.status == 0 ? dir.file(moment.name + "-" + std::to_string(frame) + ".png") : "";
}

bool load(const std::string& path, std::vector<uint8_t>* rgb) {
  int width, height;
  char error[256];
  return read_png_rgb(path.c_str(), &width, &height, rgb, error, sizeof error);
}

std::string failure_file(const Moment& moment, const char* context, const char* kind) {
  return std::string(GOLDEN_FAILURE_DIR) + "/" + moment.name + "-" + context + "-" + kind + ".png";
}

void write_failure(const Moment& moment, const char* context, const std::vector<uint8_t>& actual,
                   const std::vector<uint8_t>& reference) {
  mkdir(GOLDEN_FAILURE_DIR, 0755);
  char error[256];
  write_png_rgb(failure_file(moment, context, "actual").c_str(), 320, 180, actual.data(), 0, error, sizeof error);
  if (actual.size() == reference.size())
    write_png_rgb(failure_file(moment, context, "difference").c_str(), 320, 180,
                  difference_image(actual, reference).data(), 0, error, sizeof error);
}

// One set of references for every kind of context: the programs are the same on all three.
class GoldenFrames : public testing::TestWithParam<const char*> {};

TEST_P(GoldenFrames, EveryMomentMatchesItsReference) {
  const char* context = GetParam();
  std::vector<Moment> moments = read_moments();
  ASSERT_FALSE(moments.empty());
  bool update = getenv("UMBRAFOLD_GOLDEN_UPDATE") != nullptr;
  TempDir dir;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name + " at " + moment.time);
    // Pictures of an earlier failure would mislead.
    std::remove(failure_file(moment, context, "actual").c_str());
    std::remove(failure_file(moment, context, "difference").c_str());
    std::string error;
    std::string frame = render_moment(moment, context, dir, &error);
    ASSERT_FALSE(frame.empty()) << error;
    std::string reference_path = std::string(GOLDEN_DIR) + "/" + moment.name + ".png";
    if (update && std::string(context) == "compat") {
      ASSERT_TRUE(write_file(reference_path, read_file(frame)));
      continue;
    }
    std::vector<uint8_t> actual, reference;
    ASSERT_TRUE(load(frame, &actual));
    if (!load(reference_path, &reference)) {
      ADD_FAILURE() << "no reference " << reference_path << "; make it with UMBRAFOLD_GOLDEN_UPDATE=1";
      continue;
    }
    FrameComparison comparison = compare_frames(actual, reference);
    if (comparison.agrees) continue;
    write_failure(moment, context, actual, reference);
    ADD_FAILURE() << comparison.differing_pixels << " pixels differ by more than " << GOLDEN_TOLERANCE
                  << " levels (largest " << comparison.largest_difference << "); frame and difference image in "
                  << GOLDEN_FAILURE_DIR;
  }
}

INSTANTIATE_TEST_SUITE_P(ContextKinds, GoldenFrames, testing::Values("compat", "core", "es"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
