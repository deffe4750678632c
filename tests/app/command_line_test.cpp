// The demo's command line: every option in its accepted forms, the last of two opposite flags
// winning, --help and --version, and every rejection with its reason.
#include "app/command_line.h"
#include "platform/video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks parse_command_line through tables of argument lists, each paired with the result, the
// fields or the message it must give. Each case goes through parse, which adds the program name
// and returns the message as a string, and many then compare the whole line as the text that
// describe makes. The cases share no state, so rows can be added or reordered freely. The usage
// and version texts are checked for a few phrases only.
int parse(std::vector<const char*> args, CommandLine* line, std::string* error) {
  args.insert(args.begin(), "umbrafold");
  // Starts empty, so a parse that writes no message yields an empty error text.
  char buffer[256] = "";
  int result = parse_command_line(static_cast<int>(args.size()), const_cast<char**>(args.data()), line, buffer,
                                  sizeof buffer);
  *error = buffer;
  return result;
}

// What a line holds, as one comparable text.
std::string describe(const CommandLine& line) {
  // Room for 199 characters and the terminator; snprintf would cut a longer text, so new fields
  // may need a larger buffer.
  char text[200];
  // %g prints six significant digits and drops trailing zeros, so a start of 20 reads "20" and the
  // single-precision value nearest 37.999 still reads "37.999".
  snprintf(text, sizeof text, "fullscreen %d mode %d %dx%d aspect %d loop %d aa %d no_dialog %d no_sound %d from %g",
           line.fullscreen, line.mode, line.mode_width, line.mode_height, line.aspect_code, line.loop,
           line.antialias, line.no_dialog, line.no_sound, line.from);
  return text;
}

TEST(CommandLine, EachOptionSetsItsField) {
  // The first row pins the defaults. Fullscreen and aspect start at -1 because 0 is already a
  // choice there: windowed, and 4:3. Mode is 0 when not given, 1 for a size and 2 for the desktop,
  // which leaves the size at 0x0.
  const struct {
    std::vector<const char*> args;
    const char* line;
  } cases[] = {
      {{}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--windowed"}, "fullscreen 0 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--fullscreen"}, "fullscreen 1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--fullscreen", "--windowed"}, "fullscreen 0 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--mode", "1280x1024"}, "fullscreen -1 mode 1 1280x1024 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--mode=800x600"}, "fullscreen -1 mode 1 800x600 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--mode", "desktop"}, "fullscreen -1 mode 2 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--aspect", "4:3"}, "fullscreen -1 mode 0 0x0 aspect 0 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--aspect", "16:10"}, "fullscreen -1 mode 0 0x0 aspect 1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--aspect=16:9"}, "fullscreen -1 mode 0 0x0 aspect 2 loop 0 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--loop"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 1 aa 0 no_dialog 0 no_sound 0 from 0"},
      {{"--aa"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 1 no_dialog 0 no_sound 0 from 0"},
      {{"--no-dialog"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 1 no_sound 0 from 0"},
      {{"--no-sound"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 1 from 0"},
      {{"--from", "20"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 20"},
      {{"--from=37.75"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 37.75"},
      {{"--from=37.999"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 37.999"},
      {{"--from", ".5"}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 0.5"},
      {{"--from", "20."}, "fullscreen -1 mode 0 0x0 aspect -1 loop 0 aa 0 no_dialog 0 no_sound 0 from 20"},
      {{"--no-dialog", "--windowed", "--mode", "1280x1024", "--from", "20"},
       "fullscreen 0 mode 1 1280x1024 aspect -1 loop 0 aa 0 no_dialog 1 no_sound 0 from 20"},
  };
  for (const auto& c : cases) {
    // A new line for each case, so that no field set by one row can show up in the next.
    CommandLine line;
    std::string error;
    EXPECT_EQ(parse(c.args, &line, &error), COMMAND_RUN) << c.line << ": " << error;
    // Comparing the whole text also catches an option that changes a field other than its own.
    EXPECT_EQ(describe(line), c.line);
  }
}

// The measuring flags change their own field and nothing else, and take no value.
TEST(CommandLine, MeasuringFlagsChangeNothingElse) {
  const struct {
    const char* flag;
    // A pointer to member lets one loop body check a different field for each flag.
    int CommandLine::*field;
  } cases[] = {{"--no-vsync", &CommandLine::no_vsync}, {"--stats", &CommandLine::stats}};
  for (const auto& c : cases) {
    CommandLine plain, on;
    std::string error;
    // ASSERT rather than EXPECT: the comparisons below mean nothing unless both parses succeeded.
    ASSERT_EQ(parse({"--no-dialog"}, &plain, &error), COMMAND_RUN) << error;
    ASSERT_EQ(parse({"--no-dialog", c.flag}, &on, &error), COMMAND_RUN) << c.flag << ": " << error;
    EXPECT_EQ(plain.*c.field, 0) << c.flag;
    EXPECT_EQ(on.*c.field, 1) << c.flag;
    // Describe leaves the measuring flags out, so the two texts must be equal although the flag's
    // own field differs.
    EXPECT_EQ(describe(on), describe(plain)) << c.flag;
    // The joined string is a temporary that lives to the end of the full expression, so its c_str
    // stays valid while parse runs.
    EXPECT_EQ(parse({(std::string(c.flag) + "=1").c_str()}, &on, &error), COMMAND_ERROR) << c.flag;
  }
}

// --gl forces one kind of context, the last one given winning; without it the display's best.
TEST(CommandLine, GlNamesTheKindOfContext) {
  // Kinds are matched exactly and in lower case, and "best" is the default but not a word the
  // option accepts. "--gl=" has an empty value and "--gl" has none, which gives two different
  // messages. The kind in a rejected row only fills the column.
  const struct {
    std::vector<const char*> args;
    int result;
    int kind;
    const char* error;
  } cases[] = {
      {{}, COMMAND_RUN, GL_CONTEXT_BEST, ""},
      {{"--gl", "core"}, COMMAND_RUN, GL_CONTEXT_CORE, ""},
      {{"--gl=es"}, COMMAND_RUN, GL_CONTEXT_ES, ""},
      {{"--gl", "compat", "--no-dialog"}, COMMAND_RUN, GL_CONTEXT_COMPAT, ""},
      {{"--gl", "es", "--gl", "core"}, COMMAND_RUN, GL_CONTEXT_CORE, ""},
      {{"--gl", "ES"}, COMMAND_ERROR, GL_CONTEXT_BEST, "bad value for --gl: 'ES'"},
      {{"--gl", "gles"}, COMMAND_ERROR, GL_CONTEXT_BEST, "bad value for --gl: 'gles'"},
      {{"--gl", "best"}, COMMAND_ERROR, GL_CONTEXT_BEST, "bad value for --gl: 'best'"},
      {{"--gl="}, COMMAND_ERROR, GL_CONTEXT_BEST, "bad value for --gl: ''"},
      {{"--gl"}, COMMAND_ERROR, GL_CONTEXT_BEST, "--gl needs a value"},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(parse(c.args, &line, &error), c.result) << c.error;
    // Checked for accepted rows too, where the message must stay empty.
    EXPECT_EQ(error, c.error);
    // After a rejection the contents of the line are not checked.
    if (c.result == COMMAND_RUN) {
      EXPECT_EQ(line.gl_kind, c.kind) << c.args.back();
    }
  }
  EXPECT_NE(std::string(command_usage()).find("--gl KIND"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionWinOverTheRest) {
  // The third row has a bad mode after --help and still asks for help, while
  // RejectionsNameTheirReason has an unknown option before --help that is refused. Together they
  // fix that whichever comes first decides.
  const struct {
    std::vector<const char*> args;
    int action;
  } cases[] = {
      {{"--help"}, COMMAND_HELP},
      {{"-h"}, COMMAND_HELP},
      {{"--windowed", "--help", "--mode", "bad"}, COMMAND_HELP},
      {{"--version"}, COMMAND_VERSION},
      {{"--aa", "--version"}, COMMAND_VERSION},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(parse(c.args, &line, &error), c.action) << c.args.front();
  }
  // With a start position of 0, rfind can match only at the very beginning, so this tests for a
  // prefix.
  EXPECT_EQ(std::string(version_line()).rfind("umbrafold ", 0), 0u);
  EXPECT_NE(std::string(command_usage()).find("--mode desktop"), std::string::npos);
  // The range as it is checked: 38 itself is refused.
  EXPECT_NE(std::string(command_usage()).find("from 0 up to, not including, 38"), std::string::npos);
}

TEST(CommandLine, RejectionsNameTheirReason) {
  // Messages quote a bad value exactly as typed, spaces included, but name an unknown option
  // without its "=2". Several rows hold what a lenient number reader would let through: signs,
  // leading spaces, exponents, hexadecimal. "0x500x400" is one, since 0x500 is 1280, and "-0" is
  // refused for its sign although zero is in range. Just below 38 single-precision values lie
  // about 0.000004 apart, so 37.99999999 rounds to 38 while 37.999 stays under it. "-w" counts as
  // a stray argument, unlike "-h".
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--mode"}, "--mode needs a value"},
      {{"--mode", "1280"}, "bad value for --mode: '1280'"},
      {{"--mode", "1280x"}, "bad value for --mode: '1280x'"},
      {{"--mode", "0x600"}, "bad value for --mode: '0x600'"},
      {{"--mode", "-800x600"}, "bad value for --mode: '-800x600'"},
      {{"--mode", "800x600x32"}, "bad value for --mode: '800x600x32'"},
      {{"--mode", "Desktop"}, "bad value for --mode: 'Desktop'"},
      {{"--aspect", "21:9"}, "bad value for --aspect: '21:9'"},
      {{"--aspect="}, "bad value for --aspect: ''"},
      {{"--from", "-1"}, "bad value for --from: '-1'"},
      {{"--from", "38"}, "bad value for --from: '38'"},
      {{"--from", "nan"}, "bad value for --from: 'nan'"},
      {{"--from", "20abc"}, "bad value for --from: '20abc'"},
      // Decimal numbers only, in the show's single precision: 37.99999999 is the float 38.
      {{"--from", "0x10"}, "bad value for --from: '0x10'"},
      {{"--from", " 20"}, "bad value for --from: ' 20'"},
      {{"--from", "+20"}, "bad value for --from: '+20'"},
      {{"--from", "-0"}, "bad value for --from: '-0'"},
      {{"--from", "2e1"}, "bad value for --from: '2e1'"},
      {{"--from", "inf"}, "bad value for --from: 'inf'"},
      {{"--from", "."}, "bad value for --from: '.'"},
      {{"--from", "1.2.3"}, "bad value for --from: '1.2.3'"},
      {{"--from", "37.99999999"}, "bad value for --from: '37.99999999'"},
      {{"--mode", " 1280x 1024"}, "bad value for --mode: ' 1280x 1024'"},
      {{"--mode", "+1280x+1024"}, "bad value for --mode: '+1280x+1024'"},
      {{"--mode", "1280x1024 "}, "bad value for --mode: '1280x1024 '"},
      {{"--mode", "0x500x400"}, "bad value for --mode: '0x500x400'"},
      {{"--from"}, "--from needs a value"},
      {{"--loop=1"}, "--loop takes no value"},
      {{"--speed", "2"}, "unknown option --speed"},
      {{"--speed=2"}, "unknown option --speed"},
      {{"--bogus", "--help"}, "unknown option --bogus"},
      {{"--windowed", "extra"}, "unexpected argument 'extra'"},
      {{"-w"}, "unexpected argument '-w'"},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(parse(c.args, &line, &error), COMMAND_ERROR) << c.error;
    // The full message is compared, so a change of wording in the parser must be repeated in this
    // table.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
