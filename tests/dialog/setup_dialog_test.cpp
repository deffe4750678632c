// The setup dialog's core without a display: the mode filter and lines over an injected mode
// source, the aspect codes and the settings a Run fills, with the exact error texts.
#include "app/command_line.h"
#include "app/setup_dialog.h"
#include "core/display_settings.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The modes the fake source hands out. A mode's position here is its enumeration index, the number
// that list_display_modes puts into a line's data, so inserting a mode in a test shifts the
// expected indices behind it.
std::vector<DisplayMode> fake_modes;
// The desktop's own mode (index -1); a width of 0 means the source has none.
DisplayMode fake_desktop;

// Follows the protocol of a mode source: 1 with *mode filled in, or 0 with *mode untouched when
// the index has no mode. Indices from 0 up walk fake_modes, and the first 0 marks its end.
int fake_mode_source(int index, DisplayMode* mode) {
  // Without a desktop, index -1 falls through to the range check below and gets 0 like any other
  // index outside the list.
  if (index == -1 && fake_desktop.width > 0) {
    *mode = fake_desktop;
    return 1;
  }
  if (index < 0 || index >= static_cast<int>(fake_modes.size())) return 0;
  *mode = fake_modes[index];
  return 1;
}

// The device name is fixed, which is why the expected lines start with "screen:". The struct is
// zeroed first, so fields not set here have a known value.
DisplayMode mode(int width, int height, int bits, int hz = 60) {
  DisplayMode m = {};
  strcpy(m.device_name, "screen");
  m.width = width;
  m.height = height;
  m.bits_per_pixel = bits;
  m.refresh_rate = hz;
  return m;
}

// The environment variable, the mode source and the fake modes belong to the process, not to the
// fixture object, so they have to be reset around each test or one test's modes would show up in
// the next.
struct SetupDialogTest : testing::Test {
  void SetUp() override {
    // A value inherited from the shell would lift the size limits and change which modes are
    // listed.
    unsetenv("FUCK_ZELT");
    error_recorder_install();
    display_mode_set_source(fake_mode_source);
  }
  void TearDown() override {
    // The test that sets the variable leaves it set and relies on this line to remove it.
    unsetenv("FUCK_ZELT");
    display_mode_set_source(nullptr);
    fake_modes.clear();
    fake_desktop = DisplayMode{};
  }
};

// Copies the texts into strings so that a whole list compares by content and in order with one ==.
std::vector<std::string> texts_of(const std::vector<SetupDialogLine>& lines) {
  std::vector<std::string> texts;
  for (const SetupDialogLine& line : lines) texts.push_back(line.text);
  return texts;
}

std::vector<int> data_of(const std::vector<SetupDialogLine>& lines) {
  std::vector<int> data;
  for (const SetupDialogLine& line : lines) data.push_back(line.data);
  return data;
}

// Both limits are inclusive: 640x360 and 1280x1024 pass, one pixel beyond in either direction does
// not. The switch lifts the size limits but not the depth rule, so 1024x768x24 stays out. Depth is
// a minimum rather than an exact match, as 800x600x64 is listed.
TEST_F(SetupDialogTest, ModeFilterAtTheSizeLimitsAndDepths) {
  struct Case {
    int width, height, bits;
    // The expected results for a second argument of 0 and of 1.
    int listed, listed_with_switch;
  } cases[] = {
      {1280, 1024, 32, 1, 1}, {640, 360, 32, 1, 1},   {1280, 1025, 32, 0, 1}, {1281, 1024, 32, 0, 1},
      {639, 480, 32, 0, 1},   {640, 359, 32, 0, 1},   {1024, 768, 16, 0, 0},  {1024, 768, 24, 0, 0},
      {320, 200, 16, 0, 0},   {2560, 1440, 32, 0, 1}, {800, 600, 64, 1, 1},
  };
  for (const Case& c : cases) {
    DisplayMode m = mode(c.width, c.height, c.bits);
    EXPECT_EQ(mode_is_listed(&m, 0), c.listed) << c.width << "x" << c.height << "x" << c.bits;
    EXPECT_EQ(mode_is_listed(&m, 1), c.listed_with_switch) << c.width << "x" << c.height << "x" << c.bits;
  }
}

TEST_F(SetupDialogTest, LineFormat) {
  struct Case {
    DisplayMode mode;
    const char* line;
  } cases[] = {
      {mode(1280, 1024, 32, 60), "screen: 1280 x 1024, 32 bpp 60 Hz"},
      {mode(640, 360, 32, 0), "screen: 640 x 360, 32 bpp 0 Hz"},
  };
  for (const Case& c : cases) {
    char line[SETUP_LINE_SIZE];
    format_mode_line(&c.mode, line, sizeof line);
    EXPECT_STREQ(line, c.line);
  }
  // A mode with an empty device name is shown as "Display 1" in its mode line. The desktop line
  // has no name in it, so it reads the same with or without one.
  DisplayMode unnamed = mode(1920, 1080, 32, 60);
  unnamed.device_name[0] = 0;
  struct DesktopCase {
    DisplayMode mode;
    const char* mode_line;
    const char* desktop_line;
  } desktop_cases[] = {
      {mode(1920, 1080, 32, 60), "screen: 1920 x 1080, 32 bpp 60 Hz", "Desktop, 1920 x 1080 (no mode change)"},
      {unnamed, "Display 1: 1920 x 1080, 32 bpp 60 Hz", "Desktop, 1920 x 1080 (no mode change)"},
  };
  for (const DesktopCase& c : desktop_cases) {
    // One buffer serves both formatters, so the mode line has to be checked before the desktop
    // line overwrites it.
    char line[SETUP_LINE_SIZE];
    format_mode_line(&c.mode, line, sizeof line);
    EXPECT_STREQ(line, c.mode_line);
    format_desktop_line(&c.mode, line, sizeof line);
    EXPECT_STREQ(line, c.desktop_line);
  }
  DisplayMode long_name = mode(1024, 768, 32, 75);
  // The longest name that fits: every byte but the last is filled and the terminator is set by
  // hand. The expected 31 letters plus the 26 characters that follow them make 57, so
  // SETUP_LINE_SIZE needs at least 58 bytes for this line to come out uncut.
  memset(long_name.device_name, 'd', sizeof long_name.device_name - 1);
  long_name.device_name[sizeof long_name.device_name - 1] = 0;
  char line[SETUP_LINE_SIZE];
  format_mode_line(&long_name, line, sizeof line);
  EXPECT_EQ(std::string(line), std::string(31, 'd') + ": 1024 x 768, 32 bpp 75 Hz");
}

TEST_F(SetupDialogTest, ListedModesKeepEnumerationOrderAndIndexAndFillTheAspectTable) {
  fake_modes = {mode(1280, 1024, 32), mode(1280, 1024, 16), mode(1920, 1080, 32), mode(800, 600, 32, 75),
                mode(640, 360, 32)};
  std::vector<SetupDialogLine> lines = list_display_modes();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(texts_of(lines), (std::vector<std::string>{"screen: 1280 x 1024, 32 bpp 60 Hz",
                                                        "screen: 800 x 600, 32 bpp 75 Hz",
                                                        "screen: 640 x 360, 32 bpp 60 Hz"}));
  // Index 1 drops out for its 16 bits and index 2 for its size, and the rest keep their own
  // numbers instead of being renumbered 0, 1, 2. The number is later handed on as
  // display_mode_index, so it must still mean the same mode to the source.
  EXPECT_EQ(data_of(lines), (std::vector<int>{0, 3, 4}));
  // The aspect table is indexed by enumeration index, not by line: 800x600 is the second line but
  // its ratio sits in slot 3. Exact comparison works because the expected values are the same
  // float divisions.
  EXPECT_EQ(mode_aspect_table[0], 1.25f);
  EXPECT_EQ(mode_aspect_table[3], 800.0f / 600.0f);
  EXPECT_EQ(mode_aspect_table[4], 640.0f / 360.0f);
}

TEST_F(SetupDialogTest, DesktopModeIsOneMoreLineAfterTheListedOnes) {
  fake_modes = {mode(1280, 1024, 32), mode(1920, 1080, 32), mode(800, 600, 32, 75)};
  fake_desktop = mode(1920, 1080, 32, 60);
  // A name different from the listed modes' would be noticed if it leaked into the desktop line.
  strcpy(fake_desktop.device_name, "DUMMY0");
  std::vector<SetupDialogLine> lines = list_display_modes();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(texts_of(lines), (std::vector<std::string>{"screen: 1280 x 1024, 32 bpp 60 Hz",
                                                        "screen: 800 x 600, 32 bpp 75 Hz",
                                                        "Desktop, 1920 x 1080 (no mode change)"}));
  EXPECT_EQ(data_of(lines), (std::vector<int>{0, 2, DESKTOP_MODE_INDEX}));
  EXPECT_EQ(DESKTOP_MODE_INDEX, -1);

  // Enter still runs the first listed mode at 4:3, full screen.
  SetupDialogContent content = setup_dialog_content(lines);
  EXPECT_EQ(content.lists[SETUP_LIST_MODES].count, 3);
  EXPECT_EQ(content.lists[SETUP_LIST_MODES].selected, 0);
  EXPECT_EQ(content.lists[SETUP_LIST_ASPECTS].selected, 0);
  EXPECT_EQ(content.checked[SETUP_CHECK_FULLSCREEN], 1);
  EXPECT_EQ(content.checked[SETUP_CHECK_LOOP], 0);
  EXPECT_EQ(content.checked[SETUP_CHECK_ANTIALIAS], 0);

  // The groups are has_selection and selected_data, each for the mode list and then the aspect
  // list, followed by the checks for full screen, loop and antialiasing. Here that means the
  // desktop at 16:9, full screen.
  SetupDialogChoice choice = {{1, 1}, {DESKTOP_MODE_INDEX, 2}, {1, 0, 0}};
  DisplaySettings display;
  apply_setup_choice(&display, &choice);
  EXPECT_EQ(display.display_mode_index, -1);
  EXPECT_EQ(display.fullscreen, 1);
  EXPECT_EQ(display.letterbox_scale, 1.0f);
}

// Panels often list only modes above the filter; the desktop line alone is then the list, and
// Enter runs it.
TEST_F(SetupDialogTest, DesktopLineAloneIsEnough) {
  // This mode is above the size limit, so only the desktop line keeps the list from being empty,
  // which would be fatal.
  fake_modes = {mode(2560, 1440, 32)};
  fake_desktop = mode(2560, 1440, 32, 144);
  std::vector<SetupDialogLine> lines = list_display_modes();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(texts_of(lines), std::vector<std::string>{"Desktop, 2560 x 1440 (no mode change)"});
  EXPECT_EQ(data_of(lines), std::vector<int>{DESKTOP_MODE_INDEX});
  SetupDialogContent content = setup_dialog_content(lines);
  EXPECT_EQ(content.lists[SETUP_LIST_MODES].selected, 0);
  // Its aspect is the desktop's: Enter plays a 16:9 panel without bands.
  EXPECT_EQ(content.lists[SETUP_LIST_ASPECTS].selected, 2);
  // The aspect came from the desktop line and not from the user, so it does not count as picked
  // and may still follow the mode list.
  EXPECT_EQ(content.aspect_picked, 0);
}

// The desktop's pixels are square, so its shape is the monitor's: the nearest listed aspect, and
// the widest for screens wider than all of them, whose line says they get side bands.
TEST_F(SetupDialogTest, DesktopLineGoesWithTheDesktopsNearestAspect) {
  // The nearest ratio wins: 1280x1024 is 1.25 and goes to 4:3, 1920x1200 is exactly 16:10.
  // 1366x768 is about 1.7786, a hair wider than 16:9, and must not be announced with side bands,
  // while 2560x1080 at about 2.37 must.
  const struct {
    int width, height;
    int aspect_code;
    const char* line;
  } cases[] = {
      {1920, 1080, 2, "Desktop, 1920 x 1080 (no mode change)"},
      {2560, 1440, 2, "Desktop, 2560 x 1440 (no mode change)"},
      {3840, 2160, 2, "Desktop, 3840 x 2160 (no mode change)"},
      {1366, 768, 2, "Desktop, 1366 x 768 (no mode change)"},
      {1920, 1200, 1, "Desktop, 1920 x 1200 (no mode change)"},
      {2560, 1600, 1, "Desktop, 2560 x 1600 (no mode change)"},
      {1280, 1024, 0, "Desktop, 1280 x 1024 (no mode change)"},
      {1600, 1200, 0, "Desktop, 1600 x 1200 (no mode change)"},
      {2560, 1080, 2, "Desktop, 2560 x 1080 (no mode change, side bands)"},
      {3440, 1440, 2, "Desktop, 3440 x 1440 (no mode change, side bands)"},
      {5120, 1440, 2, "Desktop, 5120 x 1440 (no mode change, side bands)"},
  };
  for (const auto& c : cases) {
    fake_modes = {mode(1024, 768, 32)};
    fake_desktop = mode(c.width, c.height, 32);
    std::vector<SetupDialogLine> lines = list_display_modes();
    // The checks below index lines[1], so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nearest_aspect_code(c.width, c.height), c.aspect_code) << c.width << "x" << c.height;
    EXPECT_STREQ(lines[1].text, c.line);
    EXPECT_EQ(lines[1].aspect_line, c.aspect_code) << c.width << "x" << c.height;
    // The listed modes keep the default aspect, which the dialog starts on with the first line.
    EXPECT_EQ(lines[0].aspect_line, DEFAULT_ASPECT_CODE);
    EXPECT_EQ(setup_dialog_content(lines).lists[SETUP_LIST_ASPECTS].selected, DEFAULT_ASPECT_CODE);
  }
  EXPECT_EQ(DEFAULT_ASPECT_CODE, 0);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(SetupDialogTest, NoSuitableModeIsFatalAndTheSwitchListsEvery32BitMode) {
  // One mode is too large, one has too few bits and one is too small, and no desktop is set, so no
  // line is left.
  fake_modes = {mode(2560, 1440, 32), mode(1024, 768, 16), mode(320, 240, 32)};
  EXPECT_FATAL(list_display_modes(), "Could not find any suitable display modes");

  setenv("FUCK_ZELT", "", 1);
  std::vector<SetupDialogLine> lines = list_display_modes();
  EXPECT_TRUE(recorded_texts().empty());
  // With the switch the sizes at 0 and 2 are accepted, but the 16-bit mode at 1 is still dropped.
  EXPECT_EQ(data_of(lines), (std::vector<int>{0, 2}));

  // The switch is still set here: it widens the filter but cannot make up for a source without
  // modes.
  fake_modes.clear();
  EXPECT_FATAL(list_display_modes(), "Could not find any suitable display modes");
}

// The last index of the table still takes its line; the first past it is fatal.
TEST_F(SetupDialogTest, IndexAboveTheTableIsError7661) {
  // The filler modes fail the filter on size and depth, so the one suitable mode in the last slot,
  // 1023, is the only line.
  fake_modes.assign(MODE_ASPECT_TABLE_SIZE, mode(100, 100, 16));
  fake_modes[MODE_ASPECT_TABLE_SIZE - 1] = mode(1024, 768, 32);
  std::vector<SetupDialogLine> lines = list_display_modes();
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(data_of(lines), (std::vector<int>{1023}));
  EXPECT_EQ(mode_aspect_table[1023], 1024.0f / 768.0f);
  // This mode passes the filter and would need slot 1024, one past the end of the table.
  fake_modes.push_back(mode(800, 600, 32));
  EXPECT_FATAL(list_display_modes(), "Error 7661");
}

TEST_F(SetupDialogTest, AspectLinesAndCodes) {
  const SetupDialogLine* lines = aspect_lines();
  ASSERT_EQ(ASPECT_LINE_COUNT, 3);
  EXPECT_STREQ(lines[0].text, "4:3");
  EXPECT_STREQ(lines[1].text, "16:10");
  EXPECT_STREQ(lines[2].text, "16:9");
  struct Case {
    int code;
    // The letterbox scale is the aspect divided by 16:9, for example 1.3333 / 1.7778 = 0.75. The
    // comparison is exact, and 0.90000004f is the float just above 0.9f, so rearranging the
    // arithmetic can fail this test through rounding alone.
    float aspect, letterbox;
  } cases[] = {{0, 1.3333334f, 0.75f}, {1, 1.6f, 0.90000004f}, {2, 1.7777778f, 1.0f}};
  for (const Case& c : cases) {
    // An aspect's code is also its row in the list, which lets the dialog use one number for both.
    EXPECT_EQ(lines[c.code].data, c.code);
    SetupDialogChoice choice = {{1, 1}, {0, c.code}, {1, 0, 0}};
    DisplaySettings display;
    apply_setup_choice(&display, &choice);
    EXPECT_EQ(display.aspect_ratio, c.aspect) << c.code;
    EXPECT_EQ(display.letterbox_scale, c.letterbox) << c.code;
  }
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(SetupDialogTest, UnknownAspectCodeIsError9218) {
  // Code 3 is the first one past the three aspects. Both lists count as selected, so the selection
  // checks pass and the code itself is what fails.
  SetupDialogChoice choice = {{1, 1}, {0, 3}, {1, 0, 0}};
  DisplaySettings display;
  EXPECT_FATAL(apply_setup_choice(&display, &choice), "Error 9218");
}

TEST_F(SetupDialogTest, RunFillsTheSettingsFromTheChoice) {
  // The values differ from the dialog's defaults in every check, so a setting that is not copied
  // shows up. Mode index 7 is taken as given, although no mode list was built here.
  SetupDialogChoice choice = {{1, 1}, {7, 2}, {0, 1, 1}};
  DisplaySettings display;
  apply_setup_choice(&display, &choice);
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(display.fullscreen, 0);
  EXPECT_EQ(display.loop_music, 1);
  EXPECT_EQ(display.antialias, 1);
  EXPECT_EQ(display.display_mode_index, 7);
  EXPECT_EQ(display.letterbox_scale, 1.0f);
}

// The mode list's selection is checked first, then the aspect list's.
TEST_F(SetupDialogTest, RunWithoutASelectionIsFatal) {
  SetupDialogChoice no_mode = {{0, 1}, {9, 2}, {1, 0, 0}};
  // The aspect data 9 is not a valid code either, so getting 9822 and not 9218 shows that a
  // missing selection is reported before the code is looked at.
  SetupDialogChoice no_aspect = {{1, 0}, {9, 9}, {1, 0, 0}};
  SetupDialogChoice neither = {{0, 0}, {9, 9}, {1, 0, 0}};
  DisplaySettings display;
  EXPECT_FATAL(apply_setup_choice(&display, &no_mode), "Error 7678");
  EXPECT_FATAL(apply_setup_choice(&display, &no_aspect), "Error 9822");
  EXPECT_FATAL(apply_setup_choice(&display, &neither), "Error 7678");
}

TEST_F(SetupDialogTest, ToolkitFailuresHaveTheirTexts) {
  // The reporter is called directly, since no banner is loaded or painted in this test.
  EXPECT_FATAL(report_setup_failure(SETUP_FAILURE_BANNER_LOAD), "Error 1299");
  EXPECT_FATAL(report_setup_failure(SETUP_FAILURE_BANNER_PAINT), "Error 1712");
}

TEST_F(SetupDialogTest, EmbeddedBannerIsA320By100TrueColourBitmap) {
  // A BMP starts with a 14-byte file header and a 40-byte info header. The fixed offsets read
  // below lie within these 54 bytes, so a shorter array must stop the test first.
  ASSERT_GE(setup_banner_bmp_size, 54u);
  // Reads a little-endian 32-bit field byte by byte, whatever the host's byte order and the
  // array's alignment. Offset 2 holds the file size, 18 the width and 22 the height.
  auto u32 = [](size_t at) {
    return setup_banner_bmp[at] | setup_banner_bmp[at + 1] << 8 | setup_banner_bmp[at + 2] << 16 |
           setup_banner_bmp[at + 3] << 24;
  };
  EXPECT_EQ(setup_banner_bmp[0], 'B');
  EXPECT_EQ(setup_banner_bmp[1], 'M');
  EXPECT_EQ(u32(18), 320u);
  EXPECT_EQ(u32(22), 100u);
  EXPECT_EQ(setup_banner_bmp[28], 24);
  EXPECT_EQ(static_cast<size_t>(u32(2)), setup_banner_bmp_size);
}

// The dialog as the command line presets it, and the choice a start without it takes.
struct Preset {
  std::vector<const char*> args;
  int checked[SETUP_CHECK_COUNT];
  // The row in the mode list, which differs from mode_data as soon as the filter has dropped an
  // earlier mode.
  int mode_line;
  int aspect_line;
  int mode_data;  // the display_mode_index handed on
};

// The dialog's content and choice after the command line ARGS (without the program's name) preset them.
void preset_by(std::vector<const char*> args, const std::vector<SetupDialogLine>& lines, SetupDialogContent* content,
               SetupDialogChoice* choice) {
  // The parser expects the program's name in front, as in a real argv.
  args.insert(args.begin(), "umbrafold");
  CommandLine line;
  char error[128];
  // A failed ASSERT leaves only this helper, not the calling test, and content and choice then
  // stay unfilled.
  ASSERT_EQ(parse_command_line(static_cast<int>(args.size()), const_cast<char**>(args.data()), &line, error,
                               sizeof error),
            COMMAND_RUN);
  *content = setup_dialog_content(lines);
  *choice = {};
  // Needs the content already built from the same lines: it moves the selections and checks in it
  // and fills the zeroed choice to match.
  preset_content(content, choice, &line, lines);
}

void expect_preset(const Preset& c, const std::vector<SetupDialogLine>& lines) {
  SetupDialogContent content;
  SetupDialogChoice choice;
  preset_by(c.args, lines, &content, &choice);
  std::string label = c.args.empty() ? "no options" : c.args[0];
  for (int i = 0; i < SETUP_CHECK_COUNT; i++) {
    EXPECT_EQ(content.checked[i], c.checked[i]) << label << " check " << i;
    EXPECT_EQ(choice.checked[i], c.checked[i]) << label << " check " << i;
  }
  EXPECT_EQ(content.lists[SETUP_LIST_MODES].selected, c.mode_line) << label;
  EXPECT_EQ(content.lists[SETUP_LIST_ASPECTS].selected, c.aspect_line) << label;
  // A start without the dialog applies the choice directly, and a list without a selection would
  // be fatal there.
  EXPECT_TRUE(choice.has_selection[SETUP_LIST_MODES] && choice.has_selection[SETUP_LIST_ASPECTS]) << label;
  EXPECT_EQ(choice.selected_data[SETUP_LIST_MODES], c.mode_data) << label;
  // Compared with the row number, which works because row and code are equal for aspects.
  EXPECT_EQ(choice.selected_data[SETUP_LIST_ASPECTS], c.aspect_line) << label;
}

TEST_F(SetupDialogTest, CommandLinePresetsTheDialog) {
  // Enumeration indices: 0 is filtered out (16 bits); 1024x768 comes at two refresh rates.
  fake_modes = {mode(1280, 1024, 16), mode(1280, 1024, 32), mode(1024, 768, 32, 60), mode(1024, 768, 32, 75),
                mode(800, 600, 32)};
  std::vector<SetupDialogLine> lines = list_display_modes();
  const Preset cases[] = {
      {{}, {1, 0, 0}, 0, 0, 1},
      {{"--windowed", "--loop", "--aa"}, {0, 1, 1}, 0, 0, 1},
      {{"--fullscreen"}, {1, 0, 0}, 0, 0, 1},
      {{"--mode", "1024x768"}, {1, 0, 0}, 1, 0, 2},
      {{"--mode", "800x600", "--aspect", "16:9"}, {1, 0, 0}, 3, 2, 4},
      {{"--aspect", "16:10"}, {1, 0, 0}, 0, 1, 1},
      {{"--mode", "desktop"}, {1, 0, 0}, 0, 0, DESKTOP_MODE_INDEX},
  };
  for (const Preset& c : cases) expect_preset(c, lines);
  EXPECT_TRUE(recorded_texts().empty());
}

// With a desktop line, --mode desktop takes its aspect unless --aspect names one, which is then the
// user's own: the dialog's aspect list no longer follows the mode list.
TEST_F(SetupDialogTest, CommandLineDesktopTakesTheDesktopsAspect) {
  fake_modes = {mode(1280, 1024, 32), mode(800, 600, 32)};
  fake_desktop = mode(1920, 1200, 32);
  std::vector<SetupDialogLine> lines = list_display_modes();
  const Preset cases[] = {
      {{"--mode", "desktop"}, {1, 0, 0}, 2, 1, DESKTOP_MODE_INDEX},
      {{"--mode", "desktop", "--aspect", "4:3"}, {1, 0, 0}, 2, 0, DESKTOP_MODE_INDEX},
      {{"--aspect", "16:9", "--mode", "desktop"}, {1, 0, 0}, 2, 2, DESKTOP_MODE_INDEX},
      {{"--mode", "800x600"}, {1, 0, 0}, 1, 0, 1},
      {{}, {1, 0, 0}, 0, 0, 0},
  };
  for (const Preset& c : cases) expect_preset(c, lines);
  // Naming an aspect is what counts as picking it, in both the separate and the "=" spelling.
  // Choosing the desktop alone does not.
  const struct {
    std::vector<const char*> args;
    int picked;
  } picked_cases[] = {{{"--mode", "desktop"}, 0}, {{"--aspect", "16:10"}, 1}, {{"--mode", "desktop", "--aspect=16:9"}, 1}};
  for (const auto& c : picked_cases) {
    SetupDialogContent content;
    SetupDialogChoice choice;
    preset_by(c.args, lines, &content, &choice);
    EXPECT_EQ(content.aspect_picked, c.picked) << c.args[0];
  }
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(SetupDialogTest, ModeTheListLacksEndsWithTheSizesItHas) {
  // 640x480 exists only with 16 bits, so it is not on offer. 1024x768 has two lines but is named
  // once in the message, and "desktop" is named although this source has no desktop mode.
  fake_modes = {mode(1280, 1024, 32), mode(1024, 768, 32, 60), mode(1024, 768, 32, 75), mode(640, 480, 16)};
  std::vector<SetupDialogLine> lines = list_display_modes();
  char* args[] = {const_cast<char*>("umbrafold"), const_cast<char*>("--mode"), const_cast<char*>("640x480")};
  CommandLine line;
  char error[128];
  // The parser accepts any well-formed size here. Whether the mode exists is settled only when
  // preset_content compares it with the lines.
  ASSERT_EQ(parse_command_line(3, args, &line, error, sizeof error), COMMAND_RUN);
  SetupDialogContent content = setup_dialog_content(lines);
  SetupDialogChoice choice = {};
  // The call ends the process, so it runs in a child, where the exit code and the text on standard
  // error are checked.
  EXPECT_EXIT(preset_content(&content, &choice, &line, lines), testing::ExitedWithCode(EXIT_USAGE),
              "umbrafold: there is no display mode 640x480 here; the modes are 1280x1024, 1024x768, desktop\n");
}

}  // namespace
