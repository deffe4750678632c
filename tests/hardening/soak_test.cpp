// Soak: the whole show rendered three times in a row in one process, the way the offline renderer
// renders it (small picture, few frames per second of music): the peak resident memory may grow by
// at most 1 MB after the first run, and the scratch pool is empty after every frame.
// Leans on the offline renderer's show and frame timing; SDL's offscreen driver, no display.
#include "support/error_recorder.h"

#include "app/app.h"
#include "core/scratch_pool.h"
#include "renderer/frame_timing.h"
#include "renderer/offline_show.h"
#include "renderer/render_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int RUNS = 3;
constexpr int WIDTH = 160;
constexpr int HEIGHT = 90;
constexpr int FPS = 10;
constexpr long MAX_GROWTH_BYTES = 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
// The address checker keeps freed blocks in quarantine, which would grow the resident size with
// every run; without it the checker's allocator reuses memory as the C library's does.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }
#endif

// A field of /proc/self/status in bytes: VmRSS (resident now) or VmHWM (the peak so far).
long status_bytes(const char* field) {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  size_t length = strlen(field);
  while (fgets(line, sizeof line, status))
    if (strncmp(line, field, length) == 0 && line[length] == ':') kb = atol(line + length + 1);
  fclose(status);
  return kb * 1024;
}

// One run from the first sample to the show's own end; returns the frames drawn and counts the
// frames after which the scratch pool still held memory.
int64_t render_show(int64_t* unreleased_frames) {
  FrameSpan span = {0, show_frame_count(FPS)};
  int64_t music_samples = 0;
  offline_music_range(0, frame_sample(span.end, FPS), &music_samples);
  span = cut_at_music_end(span, FPS, music_samples);
  int64_t frame = 0;
  quit_requested = 0;
  offline_show_start_at(0);
  for (; frame < span.end; frame++) {
    offline_show_draw(frame_sample(frame, FPS));
    offline_show_finish();
    if (scratch_in_use() != 0) ++*unreleased_frames;
    if (offline_show_ended()) return frame + 1;
  }
  return frame;
}

TEST(Soak, TheShowThreeTimesInOneProcessKeepsItsMemory) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // llvmpipe's rasterizer threads keep scene memory in malloc arenas of their own, whose use
  // wanders from run to run by several MB while it settles; on the calling thread the driver
  // draws the same pixels and what is left is the program's own memory.
  setenv("LP_NUM_THREADS", "0", 1);
  error_recorder_install();
  RenderOptions options = {};
  options.width = WIDTH;
  options.height = HEIGHT;
  options.aspect_code = ASPECT_CODE_16_9;
  options.fps = FPS;
  options.quiet = 1;
  options.out = "/dev/null";
  offline_show_open(&options);
  ASSERT_TRUE(recorded_texts().empty()) << recorded_texts()[0];
  long peak[RUNS];
  for (int run = 0; run < RUNS; run++) {
    int64_t unreleased = 0;
    int64_t frames = render_show(&unreleased);
    peak[run] = status_bytes("VmHWM");
    printf("run %d: %lld frames, resident %.2f MB, peak %.2f MB\n", run + 1, static_cast<long long>(frames),
           status_bytes("VmRSS") / 1048576.0, peak[run] / 1048576.0);
    EXPECT_TRUE(offline_show_ended()) << "run " << run + 1 << " did not reach the show's end";
    EXPECT_EQ(unreleased, 0) << "frames of run " << run + 1 << " that left the scratch pool in use";
  }
  EXPECT_TRUE(recorded_texts().empty());
  long growth = peak[RUNS - 1] - peak[0];
  printf("peak growth after the first run: %.3f MB\n", growth / 1048576.0);
  EXPECT_LE(growth, MAX_GROWTH_BYTES);
  offline_show_close();
}

}  // namespace
