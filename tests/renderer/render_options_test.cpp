// The renderer's command line: accepted forms, every rejection with its reason, and the frame-file
// pattern check that keeps user text out of the format string.
#include "renderer/render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int parse(std::vector<const char*> args, RenderOptions* options, std::string* error) {
  args.insert(args.begin(), "umbrafold-render");
  char buffer[512] = "";
  int result = parse_render_options(static_cast<int>(args.size()), const_cast<char**>(args.data()), options,
                                    buffer, sizeof buffer);
  *error = buffer;
  return result;
}

TEST(RenderOptions, DefaultsWithOnlyAnOutput) {
  RenderOptions options;
  std::string error;
  ASSERT_EQ(parse({"--out", "show.mp4"}, &options, &error), PARSE_OK);
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 720);
  EXPECT_EQ(options.fps, 60);
  EXPECT_EQ(options.aspect_code, ASPECT_CODE_16_9);
  EXPECT_EQ(options.from, 0.0);
  EXPECT_EQ(options.to, RENDER_TO_SHOW_END);
  EXPECT_EQ(options.out_kind, OUTPUT_VIDEO);
  EXPECT_FALSE(options.antialias || options.quiet || options.stats || options.no_scenes || options.floor);
}

TEST(RenderOptions, EveryOptionInBothForms) {
  RenderOptions options;
  std::string error;
  ASSERT_EQ(parse({"--out=frames/%05d.png", "--size", "640x360", "--fps=30", "--from", "20", "--to=22.5",
                   "--aspect", "4:3", "--aa", "--quiet", "--stats", "--no-scenes"},
                  &options, &error),
            PARSE_OK)
      << error;
  EXPECT_EQ(options.width, 640);
  EXPECT_EQ(options.height, 360);
  EXPECT_EQ(options.fps, 30);
  EXPECT_EQ(options.from, 20.0);
  EXPECT_EQ(options.to, 22.5);
  EXPECT_EQ(options.aspect_code, 0);
  EXPECT_EQ(options.out_kind, OUTPUT_PNG);
  EXPECT_TRUE(options.antialias && options.quiet && options.stats && options.no_scenes);
  ASSERT_EQ(parse({"--out", "/dev/null", "--aspect", "16:10"}, &options, &error), PARSE_OK);
  EXPECT_EQ(options.out_kind, OUTPUT_NULL);
  EXPECT_EQ(options.aspect_code, 1);
  EXPECT_EQ(parse({"--stats", "--help", "--size", "bad"}, &options, &error), PARSE_HELP);
  // The floor is a column of the stats table, so asking for it asks for the table.
  ASSERT_EQ(parse({"--out", "/dev/null", "--floor"}, &options, &error), PARSE_OK);
  EXPECT_TRUE(options.floor && options.stats);
}

TEST(RenderOptions, RejectionsNameTheirReason) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{}, "--out is required"},
      {{"--out", ""}, "--out is required"},
      {{"--out"}, "--out needs a value"},
      {{"--out", "show.avi"}, "--out must end in .mp4, .mkv or .png, or be /dev/null: 'show.avi'"},
      {{"--out", "frame.png"},
       "a PNG output needs one frame-number conversion such as %05d, and no other: 'frame.png'"},
      {{"--out", "%s.png"}, "a PNG output needs one frame-number conversion such as %05d, and no other: '%s.png'"},
      {{"--out", "x.mp4", "--size", "640"}, "bad value for --size: '640'"},
      {{"--out", "x.mp4", "--size", "8x8"}, "bad value for --size: '8x8'"},
      {{"--out", "x.mp4", "--size", "640x360x2"}, "bad value for --size: '640x360x2'"},
      {{"--out", "x.mp4", "--size", "99999x360"}, "bad value for --size: '99999x360'"},
      {{"--out", "x.mp4", "--size", "641x360"}, "video needs an even width and height, not 641x360"},
      {{"--out", "x.mp4", "--fps", "0"}, "bad value for --fps: '0'"},
      {{"--out", "x.mp4", "--fps", "30.5"}, "bad value for --fps: '30.5'"},
      {{"--out", "x.mp4", "--fps", "1000"}, "bad value for --fps: '1000'"},
      {{"--out", "x.mp4", "--from", "-1"}, "bad value for --from: '-1'"},
      {{"--out", "x.mp4", "--from", "nan"}, "bad value for --from: 'nan'"},
      {{"--out", "x.mp4", "--to", "inf"}, "bad value for --to: 'inf'"},
      {{"--out", "x.mp4", "--from", "5", "--to", "5"}, "--to must be later than --from"},
      {{"--out", "x.mp4", "--aspect", "21:9"}, "bad value for --aspect: '21:9'"},
      {{"--out", "x.mp4", "--floor", "--no-scenes"}, "--floor compares the scenes with --no-scenes; give one of them"},
      {{"--out", "x.mp4", "--speed", "2"}, "unknown option --speed"},
      {{"--out", "x.mp4", "extra"}, "unexpected argument 'extra'"},
      {{"--out", "x.mp4", "-q"}, "unexpected argument '-q'"},
  };
  for (const auto& c : cases) {
    RenderOptions options;
    std::string error;
    EXPECT_EQ(parse(c.args, &options, &error), PARSE_ERROR) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(RenderOptions, FramePatternHoldsExactlyOneIntegerConversion) {
  const struct {
    const char* pattern;
    int valid;
  } cases[] = {
      {"frames/%05d.png", 1}, {"%d.png", 1},        {"f%i.png", 1},        {"f%u.png", 1},
      {"100%%/%04d.png", 1},  {"f.png", 0},         {"%d%d.png", 0},       {"%s.png", 0},
      {"%n%d.png", 0},        {"%x.png", 0},        {"%ld.png", 0},        {"%-5d.png", 0},
      {"%999d.png", 0},       {"%.3d.png", 0},      {"%*d.png", 0},        {"%d%.png", 0},
      {"%", 0},               {"%%d.png", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(png_pattern_valid(c.pattern), c.valid) << c.pattern;
}

}  // namespace
