// The renderer's outputs without GL: PNG files written upright from GL's bottom-up rows, the checks
// made before a render, the ffmpeg argument vector, the statistics table and the progress line.
#include "renderer/frame_stats.h"
#include "renderer/output_sink.h"
#include "renderer/png_frames.h"
#include "renderer/progress.h"
#include "renderer/render_options.h"
#include "renderer/video_pipe.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(PngFrames, WrittenUprightAndReadBack) {
  TempDir dir;
  // Two rows as GL reads them: the bottom row (red) first, then the top row (blue).
  const std::vector<uint8_t> bottom_up = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
  char error[256] = "";
  ASSERT_TRUE(write_png_rgb(dir.file("f.png").c_str(), 3, 2, bottom_up.data(), 1, error, sizeof error)) << error;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(read_png_rgb(dir.file("f.png").c_str(), &width, &height, &rgb, error, sizeof error)) << error;
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  const std::vector<uint8_t> top_down = {0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  EXPECT_EQ(rgb, top_down);
}

TEST(PngFrames, FailuresNameTheFile) {
  TempDir dir;
  char error[256] = "";
  uint8_t pixel[3] = {0, 0, 0};
  std::string missing = dir.file("no/such/dir/f.png");
  EXPECT_FALSE(write_png_rgb(missing.c_str(), 1, 1, pixel, 1, error, sizeof error));
  EXPECT_EQ(std::string(error), "cannot write " + missing + ": No such file or directory");
  ASSERT_TRUE(write_file(dir.file("bad.png"), "not a picture"));
  int width, height;
  std::vector<uint8_t> rgb;
  EXPECT_FALSE(read_png_rgb(dir.file("bad.png").c_str(), &width, &height, &rgb, error, sizeof error));
  EXPECT_EQ(std::string(error).rfind("cannot read " + dir.file("bad.png") + ": ", 0), 0u) << error;
}

TEST(PngFrames, FrameNamesFromThePattern) {
  char path[32];
  ASSERT_TRUE(format_frame_path("frames/%05d.png", 42, path, sizeof path));
  EXPECT_STREQ(path, "frames/00042.png");
  ASSERT_TRUE(format_frame_path("100%%-%d.png", 7, path, sizeof path));
  EXPECT_STREQ(path, "100%-7.png");
  EXPECT_FALSE(format_frame_path("a-very-long-directory-name/%05d.png", 1, path, sizeof path));
}

TEST(OutputChecks, UnwritableOutputsAreFoundBeforeRendering) {
  TempDir dir;
  OutputSink sink;
  std::string png = dir.file("missing/%05d.png");
  EXPECT_FALSE(sink_prepare(&sink, OUTPUT_PNG, png.c_str(), 320, 180));
  EXPECT_EQ(std::string(sink.error), "cannot write " + dir.file("missing/00000.png") + ": No such file or directory");
  std::string video = dir.file("missing/show.mp4");
  EXPECT_FALSE(sink_prepare(&sink, OUTPUT_VIDEO, video.c_str(), 320, 180));
  EXPECT_EQ(std::string(sink.error), "cannot write " + video + ": No such file or directory");
  EXPECT_TRUE(sink_prepare(&sink, OUTPUT_NULL, "/dev/null", 320, 180));
}

TEST(OutputChecks, MissingFfmpegSaysWhatToDo) {
  std::string saved_path = getenv("PATH");
  setenv("PATH", "/nonexistent", 1);
  TempDir dir;
  OutputSink sink;
  int prepared = sink_prepare(&sink, OUTPUT_VIDEO, dir.file("show.mp4").c_str(), 320, 180);
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_FALSE(prepared);
  EXPECT_STREQ(sink.error,
               "ffmpeg is needed for video output and was not found in PATH; install it (sudo apt-get install "
               "ffmpeg) or write PNG frames instead (--out frames/%05d.png)");
}

TEST(VideoPipe, OutputPathIsOneArgumentThatCannotBeAnOption) {
  VideoFormat format = {640, 360, 30, 1};
  std::vector<std::string> mp4 = ffmpeg_arguments("/usr/bin/ffmpeg", "-y; rm x.mp4", &format);
  EXPECT_EQ(mp4.front(), "/usr/bin/ffmpeg");
  EXPECT_EQ(mp4.back(), "file:-y; rm x.mp4");
  auto has = [](const std::vector<std::string>& args, const std::string& a, const std::string& b) {
    for (size_t i = 0; i + 1 < args.size(); i++)
      if (args[i] == a && args[i + 1] == b) return true;
    return false;
  };
  EXPECT_TRUE(has(mp4, "-video_size", "640x360"));
  EXPECT_TRUE(has(mp4, "-framerate", "30"));
  EXPECT_TRUE(has(mp4, "-pix_fmt", "yuv420p"));
  EXPECT_TRUE(has(mp4, "-c:v", "libx264"));
  EXPECT_TRUE(has(mp4, "-c:a", "aac"));
  std::vector<std::string> mkv = ffmpeg_arguments("ffmpeg", "show.mkv", &format);
  EXPECT_TRUE(has(mkv, "-c:a", "libvorbis"));
  format.has_audio = 0;
  std::vector<std::string> silent = ffmpeg_arguments("ffmpeg", "show.mkv", &format);
  EXPECT_FALSE(has(silent, "-map", "1:a"));
}

TEST(FrameStats, MedianAndNearestRankPercentile) {
  EXPECT_EQ(median_of({}), 0.0);
  EXPECT_EQ(median_of({3, 1, 2}), 2.0);
  EXPECT_EQ(median_of({4, 1, 2, 3}), 2.5);
  std::vector<double> hundred;
  for (int i = 100; i >= 1; i--) hundred.push_back(i);
  EXPECT_EQ(percentile95_of(hundred), 95.0);
  EXPECT_EQ(percentile95_of({7}), 7.0);
}

std::string printed_stats() {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  stats_print(out);
  fclose(out);
  std::string table(text);
  free(text);
  return table;
}

// The first frame pays for the driver's shader compilation: it stays out of the rows.
TEST(FrameStats, TableHasARowPerWindowThatHasFramesAndATotal) {
  frame_timings.clear();
  stats_record(FrameTiming{0.5f, 900, 5, 5, 0});
  stats_record(FrameTiming{1.0f, 10, 1, 0, 0});
  stats_record(FrameTiming{1.5f, 20, 1, 0, 0});
  stats_record(FrameTiming{19.85f, 30, 2, 0, 0});
  stats_record(FrameTiming{38.0f, 40, 2, 0, 0});
  std::string table = printed_stats();
  EXPECT_NE(table.find("0-8 eye                    2     15.00"), std::string::npos) << table;
  EXPECT_NE(table.find("19.85-28 flight            1     30.00"), std::string::npos) << table;
  EXPECT_NE(table.find("28.5-38 burst              1     40.00"), std::string::npos) << table;
  EXPECT_NE(table.find("total                      4     25.00"), std::string::npos) << table;
  EXPECT_EQ(table.find("shell"), std::string::npos) << table;
  EXPECT_NE(table.find("renderer overhead (read-back + write): 5.7 % of the frame time"), std::string::npos)
      << table;
  EXPECT_EQ(table.find("floor"), std::string::npos) << table;
  EXPECT_NE(table.find("left out: the first frame (the driver compiles its shaders), drawn in 900.00 ms"),
            std::string::npos)
      << table;
  frame_timings.clear();
  stats_record(FrameTiming{37.0f, 70, 1, 0, 0});
  table = printed_stats();
  EXPECT_NE(table.find("28.5-38 burst              1     70.00"), std::string::npos) << table;
  EXPECT_EQ(table.find("left out"), std::string::npos) << table;
  frame_timings.clear();
}

// The ratios are over the floor's median, the 95th percentile's too: a slow frame counts against
// the window, not against a slow floor.
TEST(FrameStats, FloorsAddTheirTimesAndTheWindowsOverThem) {
  frame_timings.clear();
  stats_record(FrameTiming{0.5f, 900, 1, 0, 40});
  stats_record(FrameTiming{1.0f, 10, 1, 0, 8});
  stats_record(FrameTiming{1.5f, 20, 1, 0, 12});
  stats_record(FrameTiming{2.0f, 30, 1, 0, 10});
  std::string table = printed_stats();
  EXPECT_NE(table.find("floor ms"), std::string::npos) << table;
  EXPECT_NE(table.find("0-8 eye                    3     20.00    30.00      1.00     1.00      0.00     0.00     "
                       "10.00    12.00      2.00     3.00\n"),
            std::string::npos)
      << table;
  frame_timings.clear();
}

TEST(Progress, LineShowsFrameRateAndTimeLeft) {
  char line[160];
  format_progress(line, sizeof line, 100, 400, 10000.0);
  EXPECT_STREQ(line, "[#######.......................] frame 100 of 400, 10.0 fps, 0:30 left");
  format_progress(line, sizeof line, 400, 400, 4000.0);
  EXPECT_STREQ(line, "[##############################] frame 400 of 400, 100.0 fps, 0:00 left");
}

}  // namespace
