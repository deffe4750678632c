// The real umbrafold-render: usage errors, numbered PNG frames, identical frames from two runs,
// wherever a render starts and without a display, the stop after the show's last frame, failing outputs, video with the music,
// and the statistics table.
#include "renderer/frame_timing.h"
#include "renderer/png_frames.h"
#include "renderer/render_options.h"
#include "run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> NO_DISPLAY = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Frame files are named "<prefix><frame on the show's grid, five digits>.png".
std::string frame_file(const TempDir& dir, const char* prefix, int64_t frame) {
  char name[64];
  snprintf(name, sizeof name, "%s%05lld.png", prefix, static_cast<long long>(frame));
  return dir.file(name);
}

std::string frame_pattern(const TempDir& dir, const char* prefix) { return dir.file(std::string(prefix) + "%05d.png"); }

// The first grid frame at or after a moment, by the clock's own conversion.
int64_t first_frame(double from, int fps) {
  int64_t frame = 0;
  while (sample_demo_time(frame_sample(frame, fps)) < from) frame++;
  return frame;
}

int count_frames(const TempDir& dir, const char* prefix, int64_t first) {
  int count = 0;
  while (!read_file(frame_file(dir, prefix, first + count)).empty()) count++;
  return count;
}

// Frames whose demo time lies in [from, to).
int expected_frames(double from, double to, int fps) {
  return static_cast<int>(first_frame(to, fps) - first_frame(from, fps));
}

std::vector<uint8_t> pixels(const std::string& path, int* width = nullptr, int* height = nullptr) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  char error[256];
  EXPECT_TRUE(read_png_rgb(path.c_str(), &w, &h, &rgb, error, sizeof error)) << error;
  if (width) *width = w;
  if (height) *height = h;
  return rgb;
}

TEST(RenderE2e, BadArgumentsGiveTheUsageAndStatus2) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--out", "show.avi"}, {"--out", "x.png"}, {"--out", "x.mp4", "--size", "1x1"},
      {"--out", "x.mp4", "--from", "3", "--to", "2"}, {"--out", "x.mp4", "--bogus"}, {"--out", "x.mp4", "--quiet=1"},
      {"--version=1"}};
  for (const auto& args : cases) {
    ProgramRun run = run_renderer(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(contains(run.err, "usage: umbrafold-render --out PATH")) << run.err;
  }
  ProgramRun help = run_renderer({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(contains(help.out, "--size WxH")) << help.out;
  ProgramRun version = run_renderer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("umbrafold-render ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
}

TEST(RenderE2e, PngFramesAreNumberedOnTheShowsGridAndIdenticalFromRunToRun) {
  TempDir dir;
  const std::vector<std::string> range = {"--size", "160x90", "--fps", "30", "--from", "20", "--to", "20.1"};
  std::vector<std::string> first = range, second = range;
  first.insert(first.end(), {"--out", frame_pattern(dir, "a")});
  second.insert(second.end(), {"--out", frame_pattern(dir, "b"), "--quiet"});
  ProgramRun run = run_renderer(first);
  ASSERT_EQ(run.status, 0) << run.err;
  int64_t start = first_frame(20, 30);
  int expected = expected_frames(20, 20.1, 30);
  EXPECT_TRUE(read_file(frame_file(dir, "a", start - 1)).empty());
  EXPECT_EQ(count_frames(dir, "a", start), expected);
  EXPECT_TRUE(contains(run.err, std::to_string(expected) + " frames (" + std::to_string(start) + "-" +
                                    std::to_string(start + expected) + ") to "))
      << run.err;
  int width, height;
  pixels(frame_file(dir, "a", start), &width, &height);
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 90);

  ProgramRun quiet = run_renderer(second);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  ASSERT_EQ(count_frames(dir, "b", start), expected);
  for (int64_t frame = start; frame < start + expected; frame++)
    EXPECT_EQ(pixels(frame_file(dir, "a", frame)), pixels(frame_file(dir, "b", frame))) << frame;
}

// A frame does not depend on where its render starts: the burst's first frame in a render from
// 28 follows the box field's, in a render of its own nothing does, and both must show the same
// streaks.
TEST(RenderE2e, AFrameIsTheSameWhereverItsRenderStarts) {
  TempDir dir;
  const std::vector<std::string> common = {"--size", "160x90", "--fps", "1", "--quiet"};
  int64_t last = first_frame(30, 1) - 1;
  std::vector<std::string> long_range = common, alone = common;
  long_range.insert(long_range.end(), {"--from", "28", "--to", "30", "--out", frame_pattern(dir, "r")});
  alone.insert(alone.end(), {"--frames", std::to_string(last) + "-" + std::to_string(last + 1), "--out",
                             frame_pattern(dir, "s")});
  ProgramRun range_run = run_renderer(long_range);
  ASSERT_EQ(range_run.status, 0) << range_run.err;
  ProgramRun alone_run = run_renderer(alone);
  ASSERT_EQ(alone_run.status, 0) << alone_run.err;
  EXPECT_EQ(pixels(frame_file(dir, "r", last)), pixels(frame_file(dir, "s", last)));
}

TEST(RenderE2e, WithoutADisplayItRendersOffscreenTheSamePixels) {
  TempDir dir;
  const std::vector<std::string> args = {"--size", "160x90", "--from", "12.3", "--to", "12.302", "--quiet"};
  std::vector<std::string> here = args, offscreen = args;
  here.insert(here.end(), {"--out", frame_pattern(dir, "x")});
  offscreen.insert(offscreen.end(), {"--out", frame_pattern(dir, "o")});
  ProgramRun on_x = run_renderer(here);
  ASSERT_EQ(on_x.status, 0) << on_x.err;
  int64_t frame = first_frame(12.3, 60);
  // Unset or empty (DISPLAY= in a script), the variables name no display.
  const std::vector<std::vector<std::string>> no_display = {NO_DISPLAY, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}};
  for (const std::vector<std::string>& env : no_display) {
    std::remove(frame_file(dir, "o", frame).c_str());
    ProgramRun run = run_renderer(offscreen, env);
    ASSERT_EQ(run.status, 0) << env[0] << ": " << run.err;
    EXPECT_EQ(pixels(frame_file(dir, "x", frame)), pixels(frame_file(dir, "o", frame))) << env[0];
  }
}

// A size wider than 16:9 at the default 16:9: the picture stands at full height, 160 x 90 in the
// middle of 210 x 90, with black side bands of 25 columns; the box field reaches both its edges.
TEST(RenderE2e, AWideSizeGetsSideBands) {
  TempDir dir;
  ProgramRun run = run_renderer({"--size", "210x90", "--from", "24.3", "--to", "24.302", "--quiet", "--out",
                                 frame_pattern(dir, "w")});
  ASSERT_EQ(run.status, 0) << run.err;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb = pixels(frame_file(dir, "w", first_frame(24.3, 60)), &width, &height);
  ASSERT_EQ(width, 210);
  ASSERT_EQ(height, 90);
  auto column_lit = [&](int x) {
    int lit = 0;
    for (int y = 0; y < height; y++)
      for (int c = 0; c < 3; c++) lit += rgb[(static_cast<size_t>(y) * width + x) * 3 + c] > 8;
    return lit;
  };
  for (int x : {0, 12, 24, 185, 197, 209}) EXPECT_EQ(column_lit(x), 0) << "column " << x;
  for (int x : {25, 184}) EXPECT_GT(column_lit(x), 0) << "column " << x;
}

TEST(RenderE2e, StopsAfterTheFrameAtTheShowsEnd) {
  TempDir dir;
  ProgramRun run = run_renderer(
      {"--size", "160x90", "--fps", "30", "--from", "37.95", "--to", "40", "--quiet", "--out", frame_pattern(dir, "e")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Every frame before pattern 38, and the one at 38 that raises the quit request.
  EXPECT_EQ(count_frames(dir, "e", first_frame(37.95, 30)), expected_frames(37.95, 38.0, 30) + 1);
}

TEST(RenderE2e, OutputsThatCannotBeWrittenExit1WithTheReason) {
  TempDir dir;
  std::string png = dir.file("missing/%05d.png"), video = dir.file("missing/show.mp4");
  ProgramRun run = run_renderer({"--out", png});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "umbrafold-render: cannot write " + dir.file("missing/00000.png") +
                         ": No such file or directory\n");
  EXPECT_EQ(run_renderer({"--from", "20", "--fps", "30", "--out", png}).err,
            "umbrafold-render: cannot write " + frame_file(dir, "missing/", first_frame(20, 30)) +
                ": No such file or directory\n");
  run = run_renderer({"--out", video});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "umbrafold-render: cannot write " + video + ": No such file or directory\n");
  run = run_renderer({"--out", dir.file("show.mkv")}, {"PATH=/nonexistent"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.err, "ffmpeg is needed for video output and was not found in PATH")) << run.err;
}

std::string probe(const std::string& path, const char* entries) {
  return run_program({"ffprobe", "-v", "error", "-count_frames", "-show_entries", entries, "-of",
                      "default=noprint_wrappers=1", path})
      .out;
}

// Mean absolute difference per channel between two pictures of the same size.
double mean_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) sum += std::abs(int(a[i]) - int(b[i]));
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

std::vector<uint8_t> flipped(const std::vector<uint8_t>& rgb, int width, int height) {
  std::vector<uint8_t> result(rgb.size());
  size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; y++)
    std::copy(rgb.begin() + static_cast<long>(row * y), rgb.begin() + static_cast<long>(row * (y + 1)),
              result.begin() + static_cast<long>(row * (height - 1 - y)));
  return result;
}

TEST(RenderE2e, VideoIsUprightH264WithTheMusicOfTheRange) {
  TempDir dir;
  // The first title card: far from symmetric top to bottom.
  const std::vector<std::string> range = {"--size", "320x180", "--fps", "30", "--from", "2.5", "--to", "2.52",
                                          "--quiet"};
  std::vector<std::string> mp4 = range, mkv = range, png = range;
  mp4.insert(mp4.end(), {"--out", dir.file("show.mp4")});
  mkv.insert(mkv.end(), {"--out", dir.file("show.mkv")});
  png.insert(png.end(), {"--out", frame_pattern(dir, "p")});
  ASSERT_EQ(run_renderer(mp4).status, 0);
  ASSERT_EQ(run_renderer(mkv).status, 0);
  ASSERT_EQ(run_renderer(png).status, 0);
  int frames = expected_frames(2.5, 2.52, 30);

  std::string video = probe(dir.file("show.mp4"), "stream=codec_name,pix_fmt,width,height,nb_read_frames");
  EXPECT_TRUE(contains(video, "codec_name=h264\n")) << video;
  EXPECT_TRUE(contains(video, "pix_fmt=yuv420p\nwidth=320\nheight=180\n") ||
              contains(video, "width=320\nheight=180\npix_fmt=yuv420p\n"))
      << video;
  EXPECT_TRUE(contains(video, "nb_read_frames=" + std::to_string(frames) + "\n")) << video;
  EXPECT_TRUE(contains(video, "codec_name=aac\n")) << video;
  EXPECT_TRUE(contains(probe(dir.file("show.mkv"), "stream=codec_name"), "codec_name=vorbis\n"));
  double audio_seconds = std::atof(probe(dir.file("show.mp4"), "format=duration").substr(9).c_str());
  EXPECT_NEAR(audio_seconds, frames / 30.0, 0.05);

  ASSERT_EQ(run_program({"ffmpeg", "-v", "error", "-i", dir.file("show.mp4"), "-frames:v", "1",
                         dir.file("decoded.png")})
                .status,
            0);
  std::vector<uint8_t> rendered = pixels(frame_file(dir, "p", first_frame(2.5, 30)));
  std::vector<uint8_t> decoded = pixels(dir.file("decoded.png"));
  // H.264 in 4:2:0 blurs the colour of sharp lettering a little; upside down it is far off.
  double upright = mean_difference(decoded, rendered);
  double upside_down = mean_difference(decoded, flipped(rendered, 320, 180));
  EXPECT_LT(upright, 8.0);
  EXPECT_GT(upside_down, 3 * upright) << upright;
}

TEST(RenderE2e, StatsPrintATableOfFrameTimes) {
  ProgramRun run = run_renderer({"--size", "160x90", "--fps", "30", "--from", "7.9", "--to", "8.1", "--stats",
                                 "--quiet", "--out", "/dev/null"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "window (patterns)")) << run.out;
  EXPECT_TRUE(contains(run.out, "\n0-8 eye ")) << run.out;
  EXPECT_TRUE(contains(run.out, "\n8-16 shell ")) << run.out;
  size_t total = run.out.find("\ntotal ");
  ASSERT_NE(total, std::string::npos) << run.out;
  // The first frame, where the driver compiles its shaders, is given apart.
  EXPECT_EQ(std::atoi(run.out.c_str() + total + 6), expected_frames(7.9, 8.1, 30) - 1) << run.out;
  EXPECT_TRUE(contains(run.out, "left out: the first frame")) << run.out;
  EXPECT_TRUE(contains(run.out, "renderer overhead (read-back + write): ")) << run.out;
}

// The floor drawn after each frame must not reach the frames: the film grain moves on per frame and
// the shell's first frames draw over what the eye left. The table gains the floor and the ratios.
TEST(RenderE2e, FloorLeavesTheFramesAsTheyWereAndAddsItsColumns) {
  TempDir dir;
  const std::vector<std::string> common = {"--size", "160x90", "--fps", "10", "--from", "7.9", "--to", "8.1"};
  std::vector<std::string> plain = common, floored = common;
  plain.insert(plain.end(), {"--quiet", "--out", frame_pattern(dir, "p")});
  floored.insert(floored.end(), {"--floor", "--quiet", "--out", frame_pattern(dir, "f")});
  ProgramRun run = run_renderer(plain);
  ASSERT_EQ(run.status, 0) << run.err;
  run = run_renderer(floored);
  ASSERT_EQ(run.status, 0) << run.err;
  int64_t start = first_frame(7.9, 10);
  int frames = count_frames(dir, "p", start);
  ASSERT_EQ(frames, expected_frames(7.9, 8.1, 10));
  EXPECT_EQ(count_frames(dir, "f", start), frames);
  for (int64_t frame = start; frame < start + frames; frame++)
    EXPECT_TRUE(pixels(frame_file(dir, "p", frame)) == pixels(frame_file(dir, "f", frame))) << "frame " << frame;
  EXPECT_TRUE(contains(run.out, "floor ms")) << run.out;
  for (const char* row : {"\n0-8 eye ", "\n8-16 shell ", "\ntotal "}) {
    size_t start = run.out.find(row);
    ASSERT_NE(start, std::string::npos) << run.out;
    std::string line = run.out.substr(start + 1, run.out.find('\n', start + 1) - start - 1);
    int columns = 0;
    for (size_t i = 0; i < line.size(); i++) columns += line[i] == '.';
    EXPECT_EQ(columns, 10) << line;
  }
}

// The floor of a frame: no scene, the composition still there. In the eye's window the picture is
// black; the first title card still shows over it, and the table still has its rows.
TEST(RenderE2e, NoScenesKeepsTheCompositionAndItsTimes) {
  TempDir dir;
  const std::vector<std::string> common = {"--size", "160x90", "--fps", "30", "--no-scenes", "--quiet"};
  std::vector<std::string> dark = common, card = common;
  dark.insert(dark.end(), {"--from", "1.5", "--to", "1.52", "--stats", "--out", frame_pattern(dir, "d")});
  card.insert(card.end(), {"--from", "2.5", "--to", "2.52", "--out", frame_pattern(dir, "c")});
  ProgramRun run = run_renderer(dark);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "\n0-8 eye ")) << run.out;
  ASSERT_EQ(run_renderer(card).status, 0);
  std::vector<uint8_t> black = pixels(frame_file(dir, "d", first_frame(1.5, 30)));
  std::vector<uint8_t> lettered = pixels(frame_file(dir, "c", first_frame(2.5, 30)));
  ASSERT_EQ(black.size(), 160u * 90u * 3u);
  EXPECT_EQ(std::count(black.begin(), black.end(), 0), static_cast<long>(black.size()));
  EXPECT_GT(std::count_if(lettered.begin(), lettered.end(), [](uint8_t v) { return v > 64; }), 100);
}

}  // namespace
