// The developer keys as the window procedure receives them: pause, fine and whole-pattern steps,
// Home, and Escape with its beat-marker file; driven on an offline stream whose position only
// moves when it is set. Also the shell's end callback, handed to the music, ending the show.
#include "app/app.h"
#include "audio/music.h"
#include "audio/ticks.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "support/error_recorder.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr int KEY_PAUSE = 0x13;
constexpr int KEY_ESCAPE = 0x1B;
constexpr int KEY_PAGE_UP = 0x21;
constexpr int KEY_PAGE_DOWN = 0x22;
constexpr int KEY_HOME = 0x24;

void press(int key) {
  PlatformMessage message = {PM_KEYDOWN, nullptr, key};
  main_window_proc(nullptr, &message);
}

// Fourteen patterns of music at 130 beats per minute, opened once for every test here.
class MusicKeys : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempDir dir;
    write_file(dir.file("long.ogg"), sine_ogg(105.0, 440.0));
    error_recorder_install();
    sound_set_offline(1);
    music_open(dir.file("long.ogg").c_str(), 130.0f, 0, 0, music_stream_callback);
    ASSERT_TRUE(recorded_texts().empty());
  }
  static void TearDownTestSuite() { music_close(); }
  void SetUp() override { music_freeze(0); }
  void TearDown() override { music_freeze(0); }

  static void set_position(float patterns) { sound_stream_set_time(music_sound_stream(), demo_time_to_ms(patterns)); }
  static int position_ms() { return sound_stream_get_time(music_sound_stream()); }
};

TEST_F(MusicKeys, PageUpAndPageDownSeekToWholePatterns) {
  const struct {
    float at;
    int key;
    float to;
  } cases[] = {{12.7f, KEY_PAGE_DOWN, 13.0f}, {12.7f, KEY_PAGE_UP, 11.0f}, {0.0f, KEY_PAGE_DOWN, 1.0f},
               {3.5f, KEY_PAGE_UP, 2.0f}};
  for (const auto& c : cases) {
    set_position(c.at);
    press(c.key);
    EXPECT_EQ(position_ms(), demo_time_to_ms(c.to)) << c.at << " key " << c.key;
  }
}

TEST_F(MusicKeys, PageUpInTheFirstPatternStopsAtTheStart) {
  set_position(0.4f);
  press(KEY_PAGE_UP);
  EXPECT_EQ(position_ms(), 0);
  EXPECT_EQ(demo_time(), 0.0f);
}

TEST_F(MusicKeys, PauseFreezesAndResumes) {
  set_position(2.5f);
  float at = demo_time();
  press(KEY_PAUSE);
  EXPECT_EQ(music_frozen_time(), at);
  set_position(4.0f);
  EXPECT_EQ(demo_time(), at);
  EXPECT_EQ(position_ms(), demo_time_to_ms(at));
  press(KEY_PAUSE);
  EXPECT_EQ(music_frozen_time(), 0.0f);
  EXPECT_EQ(position_ms(), demo_time_to_ms(at));
}

TEST_F(MusicKeys, PauseAtExactlyZeroDoesNotPause) {
  set_position(0.0f);
  press(KEY_PAUSE);
  EXPECT_EQ(music_frozen_time(), 0.0f);
}

TEST_F(MusicKeys, FineStepsWhilePausedAndDownToZeroEndsThePause) {
  music_freeze(2 * FROZEN_STEP);
  press(KEY_PAGE_DOWN);
  EXPECT_EQ(music_frozen_time(), 3 * FROZEN_STEP);
  press(KEY_PAGE_UP);
  press(KEY_PAGE_UP);
  EXPECT_EQ(music_frozen_time(), FROZEN_STEP);
  press(KEY_PAGE_UP);
  EXPECT_EQ(music_frozen_time(), 0.0f);
  set_position(5.5f);
  press(KEY_PAGE_DOWN);
  EXPECT_EQ(position_ms(), demo_time_to_ms(6.0f));
}

TEST_F(MusicKeys, HomeWhilePausedStaysFrozen) {
  music_freeze(3.0f);
  set_position(3.0f);
  press(KEY_HOME);
  EXPECT_EQ(position_ms(), 0);
  EXPECT_EQ(demo_time(), 3.0f);
  EXPECT_EQ(position_ms(), demo_time_to_ms(3.0f));
}

TEST_F(MusicKeys, HomeWhileRunningGoesToTheStart) {
  set_position(7.25f);
  press(KEY_HOME);
  EXPECT_EQ(position_ms(), 0);
}

TEST_F(MusicKeys, EscapeQuitsAndWritesMarkersOnlyWhenThereAreSome) {
  TempDir dir;
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  int quits = quit_requested.load();
  clear_ticks();
  press(KEY_ESCAPE);
  EXPECT_EQ(quit_requested.load(), quits + 1);
  EXPECT_NE(access("ticks.inc", F_OK), 0);
  add_tick(70);
  press(KEY_ESCAPE);
  clear_ticks();
  EXPECT_EQ(quit_requested.load(), quits + 2);
  EXPECT_EQ(read_file("ticks.inc"), "static int ticktable[]={\n 64*1 + 6,\n};\n");
  ASSERT_EQ(chdir(previous), 0);
}


// A track that does not loop asks the show to quit at its end, once, through the callback the
// shell hands in; without one its end changes nothing. Silent mode runs the track on the wall
// clock, so a tenth of a second of music ends by itself.
TEST(MusicEnd, TheShellsCallbackEndsTheShowAtTheEndOfTheTrack) {
  TempDir dir;
  write_file(dir.file("short.ogg"), sine_ogg(0.1, 440.0));
  error_recorder_install();
  sound_set_offline(0);
  for (MusicEndCallback on_end : {static_cast<MusicEndCallback>(nullptr), music_stream_callback}) {
    int quits = quit_requested.load();
    music_open(dir.file("short.ogg").c_str(), 130.0f, 0, 1, on_end);
    double start = clock_ms();
    while (clock_ms() - start < 1000 && quit_requested.load() == quits) {
      demo_time();
      sleep_ms(10);
    }
    demo_time();
    EXPECT_EQ(quit_requested.load(), quits + (on_end ? 1 : 0));
    music_close();
  }
  EXPECT_TRUE(recorded_texts().empty());
}

}  // namespace
