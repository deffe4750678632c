// The renderer's command line: accepted forms, every rejection with its reason, and the frame-file
// pattern check that keeps user text out of the format string.
#include "platform/video.h"
#include "renderer/render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The options point into argv (the --join pieces), so argv lives on until the next parse, as a
// program's own argv outlives its options.
int parse(std::vector<const char*> args, RenderOptions* options, std::string* error) {
  static std::vector<const char*> argv;
  // Moving the new list in replaces the array of the previous call, so the join pointers of an
  // earlier result must be read before parse runs again. The argument texts themselves are string
  // literals and stay valid throughout.
  argv = std::move(args);
  // Slot 0 holds the program name, as in a real argv, so the caller's list starts at index 1:
  // {"--out", "show.mp4"} arrives with an argc of 3, and an empty list still arrives with 1.
  argv.insert(argv.begin(), "umbrafold-render");
  // Starts as an empty string, so a parse that writes no message gives "" in *error; the accepted
  // rows of the --gl table compare against exactly that.
  char buffer[512] = "";
  // The cast only fits the char** of a main-style signature. The pointers lead to string literals,
  // so the parser must not write through them.
  int result = parse_render_options(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), options,
                                    buffer, sizeof buffer);
  *error = buffer;
  return result;
}

TEST(RenderOptions, DefaultsWithOnlyAnOutput) {
  RenderOptions options;
  std::string error;
  // ASSERT rather than EXPECT: after a failed parse the fields checked below would say nothing
  // about the defaults.
  ASSERT_EQ(parse({"--out", "show.mp4"}, &options, &error), PARSE_OK);
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 720);
  EXPECT_EQ(options.fps, 60);
  EXPECT_EQ(options.aspect_code, ASPECT_CODE_16_9);
  EXPECT_EQ(options.from.unit, BOUND_PATTERN);
  EXPECT_EQ(options.from.value, 0.0);
  // An open end is a unit of its own rather than a special number, so to.value carries no meaning
  // here and is not compared.
  EXPECT_EQ(options.to.unit, BOUND_SHOW_END);
  // A count of 0 stands for no --chunk at all; a given chunk has a count of at least 1, since its
  // index starts at 1 and may not exceed the count.
  EXPECT_EQ(options.chunk_count, 0);
  EXPECT_EQ(options.out_kind, OUTPUT_VIDEO);
  // All the switches are joined into one check, with join_count counting as set when it is not
  // zero. A failure therefore tells that some switch is on by default, but not which one.
  EXPECT_FALSE(options.antialias || options.quiet || options.stats || options.no_scenes || options.floor ||
               options.piece || options.progress_lines || options.print_frames || options.join_count);
}

TEST(RenderOptions, EveryOptionInBothForms) {
  RenderOptions options;
  std::string error;
  // One command line mixes "--name=value" and "--name value", so a value taken from the wrong
  // argument would shift everything after it and show up in the fields below.
  ASSERT_EQ(parse({"--out=frames/%05d.png", "--size", "640x360", "--fps=30", "--from", "20", "--to=22.5",
                   "--aspect", "4:3", "--aa", "--quiet", "--stats", "--no-scenes"},
                  &options, &error),
            PARSE_OK)
      << error;
  EXPECT_EQ(options.width, 640);
  EXPECT_EQ(options.height, 360);
  EXPECT_EQ(options.fps, 30);
  EXPECT_EQ(options.from.unit, BOUND_PATTERN);
  EXPECT_EQ(options.from.value, 20.0);
  EXPECT_EQ(options.to.unit, BOUND_PATTERN);
  EXPECT_EQ(options.to.value, 22.5);
  // Aspect codes are small integers: 4:3 gives 0 and 16:10, further down, gives 1. The default
  // 16:9 is checked by its named constant in the test above.
  EXPECT_EQ(options.aspect_code, 0);
  EXPECT_EQ(options.out_kind, OUTPUT_PNG);
  EXPECT_TRUE(options.antialias && options.quiet && options.stats && options.no_scenes);
  // The same options object goes through several parses in this test. Here out_kind must change
  // from OUTPUT_PNG to OUTPUT_NULL, so a result left over from the previous command line would
  // fail.
  ASSERT_EQ(parse({"--out", "/dev/null", "--aspect", "16:10"}, &options, &error), PARSE_OK);
  EXPECT_EQ(options.out_kind, OUTPUT_NULL);
  EXPECT_EQ(options.aspect_code, 1);
  // Help wins over both the missing --out and the bad --size that follows it; either of them alone
  // would give PARSE_ERROR.
  EXPECT_EQ(parse({"--stats", "--help", "--size", "bad"}, &options, &error), PARSE_HELP);
  // The floor is a column of the stats table, so asking for it asks for the table.
  ASSERT_EQ(parse({"--out", "/dev/null", "--floor"}, &options, &error), PARSE_OK);
  EXPECT_TRUE(options.floor && options.stats);
  EXPECT_EQ(parse({"--out", "x.mp4", "--version"}, &options, &error), PARSE_VERSION);
}

// --gl forces one kind of context for a render, the last one given winning; a join draws nothing.
TEST(RenderOptions, GlNamesTheKindOfContext) {
  // In the rejected rows kind is a filler 0 that is never compared. Names are matched with their
  // case, so "core" passes and "Core" does not, and "--gl=" counts as a given but empty value,
  // unlike a bare "--gl" at the end.
  const struct {
    std::vector<const char*> args;
    int result;
    int kind;
    const char* error;
  } cases[] = {
      {{"--out", "/dev/null"}, PARSE_OK, GL_CONTEXT_BEST, ""},
      {{"--out", "/dev/null", "--gl", "core"}, PARSE_OK, GL_CONTEXT_CORE, ""},
      {{"--gl=es", "--out", "/dev/null"}, PARSE_OK, GL_CONTEXT_ES, ""},
      {{"--out", "/dev/null", "--gl", "compat"}, PARSE_OK, GL_CONTEXT_COMPAT, ""},
      {{"--out", "/dev/null", "--gl", "compat", "--gl=core"}, PARSE_OK, GL_CONTEXT_CORE, ""},
      {{"--gl", "es", "--check-piece", "a.mkv"}, PARSE_OK, GL_CONTEXT_ES, ""},
      {{"--out", "/dev/null", "--gl", "Core"}, PARSE_ERROR, 0, "bad value for --gl: 'Core'"},
      {{"--out", "/dev/null", "--gl", "vulkan"}, PARSE_ERROR, 0, "bad value for --gl: 'vulkan'"},
      {{"--out", "/dev/null", "--gl="}, PARSE_ERROR, 0, "bad value for --gl: ''"},
      {{"--out", "/dev/null", "--gl"}, PARSE_ERROR, 0, "--gl needs a value"},
      {{"--join", "a.mkv", "--out", "x.mp4", "--gl", "core"},
       PARSE_ERROR,
       0,
       "--join takes the size, rate and range from its pieces: give it only --out, --quiet, --progress-lines or "
       "--join-mixed"},
  };
  for (const auto& c : cases) {
    // Fresh options for each row, so a context kind set by one row cannot make the next one pass.
    RenderOptions options;
    std::string error;
    EXPECT_EQ(parse(c.args, &options, &error), c.result) << c.error;
    // Checked for accepted rows too, where the expected text is "": success must leave no message
    // behind.
    EXPECT_EQ(error, c.error);
    if (c.result == PARSE_OK) {
      EXPECT_EQ(options.gl_kind, c.kind) << c.args.back();
    }
  }
  EXPECT_NE(std::string(render_usage()).find("--gl KIND"), std::string::npos);
}

// Moments in patterns or seconds, frame numbers on the grid, a share of the range.
TEST(RenderOptions, RangesInEveryUnitAndChunks) {
  RenderOptions options;
  std::string error;
  // A trailing "s" makes a bound seconds, a bare number makes it patterns. From 90.5s to 12 is
  // accepted although 12 is the smaller number, because the units differ; within one unit the
  // order is checked, as the rejected pair 3s and 2s shows.
  ASSERT_EQ(parse({"--out", "a.mkv", "--from", "90.5s", "--to=12", "--chunk", "3/8", "--piece", "--progress-lines"},
                  &options, &error),
            PARSE_OK)
      << error;
  EXPECT_EQ(options.from.unit, BOUND_SECOND);
  EXPECT_EQ(options.from.value, 90.5);
  EXPECT_EQ(options.to.unit, BOUND_PATTERN);
  EXPECT_EQ(options.to.value, 12.0);
  // The index is kept as typed, counting from 1, so 3/8 stores 3 and not 2. The rejection table
  // holds the limits: 0/2 and 3/2 both fail.
  EXPECT_EQ(options.chunk_index, 3);
  EXPECT_EQ(options.chunk_count, 8);
  EXPECT_TRUE(options.piece && options.progress_lines);
  // One --frames value fills both bounds. They share the double field used for patterns and
  // seconds, which is why whole frame numbers are compared as 120.0 and 240.0.
  ASSERT_EQ(parse({"--out", "a.mp4", "--frames", "120-240"}, &options, &error), PARSE_OK) << error;
  EXPECT_EQ(options.from.unit, BOUND_FRAME);
  EXPECT_EQ(options.from.value, 120.0);
  EXPECT_EQ(options.to.unit, BOUND_FRAME);
  EXPECT_EQ(options.to.value, 240.0);
  // With nothing after the dash the range runs to the show's end, the same state as leaving out
  // --to.
  ASSERT_EQ(parse({"--out", "a.mp4", "--frames=7-"}, &options, &error), PARSE_OK) << error;
  EXPECT_EQ(options.from.value, 7.0);
  EXPECT_EQ(options.to.unit, BOUND_SHOW_END);
  // Only the range is asked for: no output needed.
  ASSERT_EQ(parse({"--print-frames", "--from", "3"}, &options, &error), PARSE_OK) << error;
  EXPECT_TRUE(options.print_frames);
  char range[128];
  ASSERT_EQ(parse({"--out", "a.mp4", "--from", "1.5s", "--chunk", "2/4"}, &options, &error), PARSE_OK) << error;
  // The description is built from the parsed fields: the second bound keeps its "s", the missing
  // --to is spelled out as the show's end, and the chunk is put in front of the range it divides.
  describe_range(&options, range, sizeof range);
  EXPECT_STREQ(range, "chunk 2/4 of the range from 1.5s to the show's end");
}

TEST(RenderOptions, JoinTakesThePiecesUpToTheNextOption) {
  RenderOptions options;
  std::string error;
  ASSERT_EQ(parse({"--join", "b.mkv", "a.mkv", "--out", "show.mp4", "--quiet"}, &options, &error), PARSE_OK)
      << error;
  ASSERT_EQ(options.join_count, 2);
  // The pieces keep the order of the command line, b before a, and are not sorted. These pointers
  // refer to the argv held inside parse, so they are read before any further parse.
  EXPECT_STREQ(options.join[0], "b.mkv");
  EXPECT_STREQ(options.join[1], "a.mkv");
  EXPECT_STREQ(options.out, "show.mp4");
  EXPECT_TRUE(options.quiet);
}

TEST(RenderOptions, RejectionsNameTheirReason) {
  // Each row breaks one rule and fixes the full message, so a change of wording in the parser has
  // to be made here too. Some rows mark limits: "5-5" is refused as an empty range because the end
  // frame is not included, 641x360 is a readable size that fails only because video needs even
  // sides, and an empty --out counts as none.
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
      {{"--out", "x.mp4", "--speed=2"}, "unknown option --speed"},
      {{"--out", "x.mp4", "--quiet=1"}, "--quiet takes no value"},
      {{"--out", "x.mp4", "--version=2"}, "--version takes no value"},
      {{"--out", "x.mp4", "--from", "1x"}, "bad value for --from: '1x'"},
      {{"--out", "x.mp4", "--from", "s"}, "bad value for --from: 's'"},
      {{"--out", "x.mp4", "--from", "3s", "--to", "2s"}, "--to must be later than --from"},
      {{"--out", "x.mp4", "--frames", "5-3"}, "bad value for --frames: '5-3'"},
      {{"--out", "x.mp4", "--frames", "5-5"}, "bad value for --frames: '5-5'"},
      {{"--out", "x.mp4", "--frames", "5"}, "bad value for --frames: '5'"},
      {{"--out", "x.mp4", "--frames", "-5"}, "bad value for --frames: '-5'"},
      {{"--out", "x.mp4", "--frames", "1-2", "--from", "3"}, "give the range as --frames or as --from and --to, not both"},
      {{"--out", "x.mp4", "--chunk", "3/2"}, "bad value for --chunk: '3/2'"},
      {{"--out", "x.mp4", "--chunk", "0/2"}, "bad value for --chunk: '0/2'"},
      {{"--out", "x.mp4", "--chunk", "1"}, "bad value for --chunk: '1'"},
      {{"--out", "x.mp4", "--piece"}, "--piece writes a .mkv file, not 'x.mp4'"},
      {{"--out", "x.mp4", "--join"}, "--join needs the pieces to put together"},
      {{"--join", "a.mkv", "--out", "x.mp4", "--size", "64x64"},
       "--join takes the size, rate and range from its pieces: give it only --out, --quiet, --progress-lines or "
       "--join-mixed"},
      {{"--join", "a.mkv", "--out", "f%03d.png"}, "--join makes a video: --out must end in .mp4 or .mkv, not 'f%03d.png'"},
      {{"--out", "x.mp4", "--join-mixed"}, "--join-mixed goes with --join"},
      {{"--check-piece", "a.mkv", "--out", "x.mkv"},
       "--check-piece takes the render's options without --out, --join or --print-frames"},
      {{"--join=a.mkv", "--out", "x.mp4"}, "--join takes no value"},
      {{"--out", "x.mp4", "extra"}, "unexpected argument 'extra'"},
      {{"--out", "x.mp4", "-q"}, "unexpected argument '-q'"},
  };
  for (const auto& c : cases) {
    RenderOptions options;
    std::string error;
    // EXPECT lets the loop go on after a failure, so one run shows every failing row; the expected
    // message serves as the row's label.
    EXPECT_EQ(parse(c.args, &options, &error), PARSE_ERROR) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(RenderOptions, FramePatternHoldsExactlyOneIntegerConversion) {
  // "%%" is a literal percent sign and does not count as a conversion: "100%%/%04d.png" has one
  // and passes, "%%d.png" has none and fails. A short width such as 05 is allowed, while flags,
  // precision, "*", length modifiers and a width of 999 are not. In "%d%.png" the second percent
  // sign opens another conversion, so it fails too. In a printf format %s and %n would take their
  // argument as a pointer.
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
  // Compared as integers, so the check must return exactly 1 for a valid pattern, not just some
  // non-zero value.
  for (const auto& c : cases) EXPECT_EQ(png_pattern_valid(c.pattern), c.valid) << c.pattern;
}

}  // namespace
