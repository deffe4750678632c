// The renderer's outputs without GL: PNG files written upright from GL's bottom-up rows, the checks
// made before a render, the ffmpeg argument vector, the statistics table and the progress line.
#include "renderer/child_process.h"
#include "tools/frame_times.h"
#include "renderer/join_pieces.h"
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

// The two rows differ in colour, so a picture written without the flip would read back with red on
// top. A row is 9 bytes, not a multiple of 4, so padding between rows would also show as wrong
// bytes.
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

// Both directions report through the caller's buffer with the path in the message. The write fails
// at a directory that does not exist, the read at a file that exists but holds no PNG.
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
  // Only the start of the message is compared: rfind from position 0 can match nowhere but at the
  // front, so the reason after the colon may be worded in any way.
  EXPECT_EQ(std::string(error).rfind("cannot read " + dir.file("bad.png") + ": ", 0), 0u) << error;
}

TEST(PngFrames, FrameNamesFromThePattern) {
  char path[32];
  ASSERT_TRUE(format_frame_path("frames/%05d.png", 42, path, sizeof path));
  EXPECT_STREQ(path, "frames/00042.png");
  // The pattern follows printf's rules, so a doubled percent sign comes out as one and a plain %d
  // adds no zeros.
  ASSERT_TRUE(format_frame_path("100%%-%d.png", 7, path, sizeof path));
  EXPECT_STREQ(path, "100%-7.png");
  // The finished path would be 36 characters and its terminator, more than the 32 bytes given.
  // That is a failure, not a shortened name, which could point to another file.
  EXPECT_FALSE(format_frame_path("a-very-long-directory-name/%05d.png", 1, path, sizeof path));
}

// The same sink is prepared three times, and each refusal leaves its reason in sink.error. For PNG
// output the message names the first frame's file, with 4431 already put through the pattern, not
// the pattern itself.
TEST(OutputChecks, UnwritableOutputsAreFoundBeforeRendering) {
  TempDir dir;
  OutputSink sink;
  std::string png = dir.file("missing/%05d.png");
  // The first file is the range's first frame on the show's grid.
  EXPECT_FALSE(sink_prepare(&sink, OUTPUT_PNG, png.c_str(), 320, 180, 4431));
  EXPECT_EQ(std::string(sink.error), "cannot write " + dir.file("missing/04431.png") + ": No such file or directory");
  std::string video = dir.file("missing/show.mp4");
  EXPECT_FALSE(sink_prepare(&sink, OUTPUT_VIDEO, video.c_str(), 320, 180, 0));
  EXPECT_EQ(std::string(sink.error), "cannot write " + video + ": No such file or directory");
  EXPECT_TRUE(sink_prepare(&sink, OUTPUT_NULL, "/dev/null", 320, 180, 0));
}

TEST(OutputChecks, MissingFfmpegSaysWhatToDo) {
  // Kept as a string of its own, because the pointer getenv returns may not survive the setenv
  // below.
  std::string saved_path = getenv("PATH");
  setenv("PATH", "/nonexistent", 1);
  TempDir dir;
  OutputSink sink;
  int prepared = sink_prepare(&sink, OUTPUT_VIDEO, dir.file("show.mp4").c_str(), 320, 180, 0);
  // PATH belongs to the whole process, so it goes back before anything is checked; tests that run
  // later would otherwise look for programs in a directory that does not exist.
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_FALSE(prepared);
  EXPECT_STREQ(sink.error,
               "ffmpeg is needed for video output and was not found in PATH; install it (sudo apt-get install "
               "ffmpeg) or write PNG frames instead (--out frames/%05d.png)");
}

// The output name starts with a dash and holds a space and a semicolon. It must stay one element
// of the vector, and the file: prefix keeps ffmpeg from reading it as an option.
TEST(VideoPipe, OutputPathIsOneArgumentThatCannotBeAnOption) {
  VideoFormat format = {640, 360, 30, 1, nullptr};
  std::vector<std::string> mp4 = ffmpeg_arguments("/usr/bin/ffmpeg", "-y; rm x.mp4", &format);
  EXPECT_EQ(mp4.front(), "/usr/bin/ffmpeg");
  EXPECT_EQ(mp4.back(), "file:-y; rm x.mp4");
  // Looks for an option directly followed by its value, so a value that belongs to another option
  // does not count. Writing the bound as i + 1 keeps an empty vector from wrapping the unsigned
  // size.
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
  // The container follows from the file name: with the same format, .mp4 gets AAC sound and .mkv
  // gets Vorbis.
  std::vector<std::string> mkv = ffmpeg_arguments("ffmpeg", "show.mkv", &format);
  EXPECT_TRUE(has(mkv, "-c:a", "libvorbis"));
  // Matroska's identifiers are random unless asked for exact output.
  EXPECT_TRUE(has(mkv, "-fflags", "+bitexact"));
  // The one format is changed step by step, so the piece further down has no sound either.
  format.has_audio = 0;
  std::vector<std::string> silent = ffmpeg_arguments("ffmpeg", "show.mkv", &format);
  EXPECT_FALSE(has(silent, "-map", "1:a"));
  // A label turns the output into a piece: the video codec becomes FFV1, which is lossless, in
  // place of H.264, and the label travels in the file's metadata, where a join can read it back.
  format.piece_label = "frames 10-20";
  std::vector<std::string> piece = ffmpeg_arguments("ffmpeg", "p.mkv", &format);
  EXPECT_TRUE(has(piece, "-c:v", "ffv1"));
  EXPECT_TRUE(has(piece, "-metadata", "UMBRAFOLD_PIECE=frames 10-20"));
  EXPECT_TRUE(has(piece, "-fflags", "+bitexact"));
  EXPECT_FALSE(has(piece, "-c:v", "libx264"));
  EXPECT_EQ(piece.back(), "file:p.mkv");
}

// A helper that says it failed has failed, whatever its exit status: ffmpeg exits 0 after it could
// not write the end of a file.
TEST(ChildProcess, ErrorsOnItsErrorOutputAreAFailureWithTheirLastLine) {
  // Success needs both exit status 0 and a silent error output. With a bad status and some output
  // the message holds both; of several lines only the last is kept, so "first" does not appear. In
  // the signal case $$ is the shell's own process id, so the shell itself is killed.
  const struct {
    const char* script;
    int ok;
    const char* error;
  } cases[] = {
      {"exit 0", 1, ""},
      {"echo first >&2; echo 'Error writing trailer: No space left on device' >&2; exit 0", 0,
       "sh: Error writing trailer: No space left on device"},
      {"exit 3", 0, "sh failed with exit status 3"},
      {"echo 'bad input' >&2; exit 1", 0, "sh failed with exit status 1: bad input"},
      {"kill -9 $$", 0, "sh was ended by signal 9"},
  };
  for (const auto& c : cases) {
    Child child;
    char error[256] = "";
    ASSERT_TRUE(child_start(&child, {"/bin/sh", "-c", c.script}, -1, -1, -1, error, sizeof error)) << error;
    EXPECT_EQ(child_finish(&child, "sh", error, sizeof error), c.ok) << c.script;
    // The text is compared for failures alone; after a success only the return value counts.
    if (!c.ok) {
      EXPECT_STREQ(error, c.error);
    }
  }
  Child child;
  char error[256];
  // A program that cannot be started is reported by child_start itself, with the system's reason,
  // and not later as an exit status.
  EXPECT_FALSE(child_start(&child, {"/nonexistent/ffmpeg"}, -1, -1, -1, error, sizeof error));
  EXPECT_STREQ(error, "cannot start /nonexistent/ffmpeg: No such file or directory");
}

// A label is written from the options and parsed back, then pieces are put in order by their
// labels. Pieces fit when sorted by first frame each begins where the one before ended, and all
// share frame rate, size, look and driver.
TEST(JoinPieces, LabelsReadBackAndPiecesMustTileOneRender) {
  RenderOptions options = {};
  options.fps = 30;
  options.width = 320;
  options.height = 180;
  options.aspect_code = ASPECT_CODE_16_9;
  std::string text = piece_label_text(&options, 100, 150, "indexed quads, llvmpipe (LLVM 15), 4.5 Mesa 22.3.6");
  EXPECT_EQ(text,
            "frames 100-150 fps 30 size 320x180 aspect 16:9 aa 0 scenes 1 gl indexed quads, llvmpipe (LLVM 15), 4.5 "
            "Mesa 22.3.6");
  PieceLabel label;
  ASSERT_TRUE(parse_piece_label(text.c_str(), &label));
  EXPECT_EQ(label.first, 100);
  EXPECT_EQ(label.end, 150);
  EXPECT_EQ(label.fps, 30);
  EXPECT_EQ(label.width, 320);
  // The look is the text between the size and " gl "; all that follows is the driver, with its
  // commas, spaces and brackets.
  EXPECT_EQ(label.look, "aspect 16:9 aa 0 scenes 1");
  EXPECT_EQ(label.driver, "indexed quads, llvmpipe (LLVM 15), 4.5 Mesa 22.3.6");
  // A label written before pieces named their driver.
  ASSERT_TRUE(parse_piece_label("frames 0-10 fps 30 size 320x180 aspect 16:9 aa 0 scenes 1", &label));
  EXPECT_EQ(label.look, "aspect 16:9 aa 0 scenes 1");
  EXPECT_EQ(label.driver, "");
  // A range that ends before it begins is refused, as is text that is no label at all.
  EXPECT_FALSE(parse_piece_label("frames 150-100 fps 30 size 320x180", &label));
  EXPECT_FALSE(parse_piece_label("something else", &label));

  // Builds a piece at 320x180, with defaults that agree, so each case below spells out only what
  // makes it differ.
  auto piece = [](const char* path, int64_t first, int64_t end, int fps = 30, const char* look = "aa 0",
                  const char* driver = "llvmpipe") {
    return Piece{path, PieceLabel{first, end, fps, 320, 180, look, driver}};
  };
  // Ends are exclusive: 0-100 and 100-200 meet exactly, a start at 120 leaves 100-120 missing, and
  // a start at 90 holds 90-100 twice. An empty driver is shown as "not recorded" and does not
  // match a known one.
  const struct {
    std::vector<Piece> pieces;
    const char* error;  // empty: they fit
  } cases[] = {
      {{piece("c", 200, 300), piece("a", 0, 100), piece("b", 100, 200)}, ""},
      {{piece("a", 0, 100), piece("b", 120, 200)}, "frames 100-120 are missing between a and b"},
      {{piece("a", 0, 100), piece("b", 90, 200)}, "a and b both hold frames 90-100"},
      {{piece("a", 0, 100), piece("b", 100, 200, 60)},
       "a and b come from different renders (30 fps 320x180 aa 0, 60 fps 320x180 aa 0)"},
      {{piece("a", 0, 100), piece("b", 100, 200, 30, "aa 1")},
       "a and b come from different renders (30 fps 320x180 aa 0, 30 fps 320x180 aa 1)"},
      {{piece("a", 0, 100), piece("b", 100, 200, 30, "aa 0", "radeonsi")},
       "a and b were drawn by different GL drivers, whose pictures differ (llvmpipe; radeonsi); render them on one "
       "kind of machine, or give --join-mixed to join them anyway"},
      {{piece("a", 0, 100), piece("b", 100, 200, 30, "aa 0", "")},
       "a and b were drawn by different GL drivers, whose pictures differ (llvmpipe; not recorded); render them on "
       "one kind of machine, or give --join-mixed to join them anyway"},
  };
  for (const auto& c : cases) {
    // order_pieces sorts the vector in place, so it gets a copy; the first case is used again at
    // the end.
    std::vector<Piece> pieces = c.pieces;
    char error[512] = "";
    EXPECT_EQ(order_pieces(&pieces, 0, error, sizeof error), c.error[0] == 0) << c.error;
    EXPECT_STREQ(error, c.error);
  }
  // Mixed drivers knowingly; anything else still refused.
  std::vector<Piece> mixed = {piece("a", 0, 100), piece("b", 100, 200, 30, "aa 0", "radeonsi")};
  char error[512];
  EXPECT_TRUE(order_pieces(&mixed, 1, error, sizeof error));
  // The flag lifts the driver check alone: these pieces differ in driver too, but the gap from 100
  // to 120 still stops them.
  mixed = {piece("a", 0, 100), piece("b", 120, 200, 30, "aa 0", "radeonsi")};
  EXPECT_FALSE(order_pieces(&mixed, 1, error, sizeof error));
  // The pieces go in as c, a, b and must come out by first frame, not in the order given.
  std::vector<Piece> pieces = cases[0].pieces;
  ASSERT_TRUE(order_pieces(&pieces, 0, error, sizeof error));
  EXPECT_STREQ(pieces[0].path, "a");
  EXPECT_STREQ(pieces[2].path, "c");
}

// No values give 0, and an even count gives the mean of the middle two: 1, 2, 3, 4 gives 2.5. The
// 95th percentile is a value from the list, at rank 0.95 times the count rounded up, so a single
// value is its own percentile.
TEST(FrameStats, MedianAndNearestRankPercentile) {
  EXPECT_EQ(median_of({}), 0.0);
  EXPECT_EQ(median_of({3, 1, 2}), 2.0);
  EXPECT_EQ(median_of({4, 1, 2, 3}), 2.5);
  std::vector<double> hundred;
  // Filled from high to low, so a percentile taken without sorting would give 6 instead of 95.
  for (int i = 100; i >= 1; i--) hundred.push_back(i);
  EXPECT_EQ(percentile95_of(hundred), 95.0);
  EXPECT_EQ(percentile95_of({7}), 7.0);
}

// Catches the table in memory. The stream sets text and size when it is closed, so fclose must
// come before the read, and the buffer is then the caller's to free.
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
  // The timings are shared by the whole program, so each test empties them before recording and
  // again when done.
  frame_timings.clear();
  stats_record(FrameTiming{0.5f, 900, 5, 5, 0});
  stats_record(FrameTiming{1.0f, 10, 1, 0, 0});
  stats_record(FrameTiming{1.5f, 20, 1, 0, 0});
  stats_record(FrameTiming{19.85f, 30, 2, 0, 0});
  stats_record(FrameTiming{38.0f, 40, 2, 0, 0});
  std::string table = printed_stats();
  // The median of 10 and 20 is 15. With the 900 ms frame counted it would be 20, over three
  // frames.
  EXPECT_NE(table.find("0-8 eye                    2     15.00"), std::string::npos) << table;
  // A window includes its start, so the frame at exactly 19.85 belongs here; the one at 38.0, the
  // show's end, still counts in the last window.
  EXPECT_NE(table.find("19.85-28 flight            1     30.00"), std::string::npos) << table;
  EXPECT_NE(table.find("28.5-38 burst              1     40.00"), std::string::npos) << table;
  EXPECT_NE(table.find("total                      4     25.00"), std::string::npos) << table;
  EXPECT_EQ(table.find("shell"), std::string::npos) << table;
  // The four counted frames draw for 100 ms and spend 1 + 1 + 2 + 2 = 6 ms on read-back and
  // writing: 6 / 106 is 5.7 %.
  EXPECT_NE(table.find("renderer overhead (read-back + write): 5.7 % of the frame time"), std::string::npos)
      << table;
  // Every floor recorded here is 0, so the table leaves the floor columns out.
  EXPECT_EQ(table.find("floor"), std::string::npos) << table;
  EXPECT_NE(table.find("left out: the first frame (the driver compiles its shaders), drawn in 900.00 ms"),
            std::string::npos)
      << table;
  // When a single frame is all there is, it keeps its row and nothing is reported as left out.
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
  // The first frame's floor of 40 goes out with it, leaving 8, 12 and 10 with a median of 10. The
  // ratios are 20 / 10 = 2.00 and 30 / 10 = 3.00; over the floor's own 95th percentile the last
  // would be 2.50.
  EXPECT_NE(table.find("0-8 eye                    3     20.00    30.00      1.00     1.00      0.00     0.00     "
                       "10.00    12.00      2.00     3.00\n"),
            std::string::npos)
      << table;
  frame_timings.clear();
}

TEST(Progress, LineShowsFrameRateAndTimeLeft) {
  char line[160];
  // A quarter of the 30 cells is 7.5, drawn as 7. 100 frames in 10 s make 10 a second, so the
  // other 300 need 30 s.
  format_progress(line, sizeof line, 100, 400, 10000.0);
  EXPECT_STREQ(line, "[#######.......................] frame 100 of 400, 10.0 fps, 0:30 left");
  format_progress(line, sizeof line, 400, 400, 4000.0);
  EXPECT_STREQ(line, "[##############################] frame 400 of 400, 100.0 fps, 0:00 left");
}

// Lines for scripts: the start, about one a second, and always the last frame; never the bar.
TEST(Progress, LinesForScriptsComeOnceASecondAndAtTheEnd) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  Progress progress;
  progress_start(&progress, out, PROGRESS_LINES, 50, 0.0);
  // At 100 ms a frame, every tenth frame completes a second. Frame 50 is both a full second and
  // the last frame, yet its line must come only once, even after progress_finish.
  for (int done = 1; done <= 50; done++) progress_update(&progress, done, done * 100.0);
  progress_finish(&progress);
  fclose(out);
  std::string lines(text);
  free(text);
  EXPECT_EQ(lines, "frames 0 of 50\nframes 10 of 50\nframes 20 of 50\nframes 30 of 50\nframes 40 of 50\n"
                   "frames 50 of 50\n");
}

}  // namespace
