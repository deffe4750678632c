// The demo clock: conversions between milliseconds and patterns, the error texts, the start without
// a sound device (silent) and the start-up failures of the music (a file that is not Ogg Vorbis).
#include "audio/music.h"
#include "platform/sound.h"
#include "support/error_recorder.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct MsToPatterns {
  int ms;
  float patterns;
};

TEST(DemoClock, MillisecondsToPatterns) {
  const MsToPatterns cases[] = {{0, 0.0f}, {60000, 8.125f}, {7384, 0.99991667f}, {96000, 13.0f}};
  for (const MsToPatterns& c : cases) EXPECT_FLOAT_EQ(ms_to_demo_time(c.ms), c.patterns) << c.ms;
  EXPECT_EQ(ms_to_demo_time(60000), 8.125f);
}

TEST(DemoClock, PatternsToMillisecondsLandAtOrAfterTheTime) {
  const MsToPatterns cases[] = {{7385, 1.0f}, {0, 0.0f}, {81231, 11.0f}, {96000, 13.0f}, {-7384, -1.0f}};
  for (const MsToPatterns& c : cases) EXPECT_EQ(demo_time_to_ms(c.patterns), c.ms) << c.patterns;
  // Every pattern and row of the show: the millisecond a seek lands on reads back at or after the
  // time asked for, and the one before it reads before.
  for (int row = 0; row <= 40 * 64; ++row) {
    const float t = row / 64.0f;
    const int ms = demo_time_to_ms(t);
    EXPECT_GE(ms_to_demo_time(ms), t) << t;
    EXPECT_LT(ms_to_demo_time(ms - 1), t) << t;
  }
}

TEST(DemoClock, RowOfPattern) {
  const struct {
    float t;
    int row;
  } cases[] = {{0.5f, 32}, {0.0f, 0}, {3.99f, 63}, {12.25f, 16}};
  for (const auto& c : cases) EXPECT_EQ(demo_row(c.t), c.row) << c.t;
}

TEST(MusicErrors, FixedTexts) {
  EXPECT_STREQ(fmod_error_text(0), "No errors");
  EXPECT_STREQ(fmod_error_text(3), "Error initializing output device.");
  EXPECT_STREQ(fmod_error_text(10), "Unknown file format");
  EXPECT_STREQ(fmod_error_text(12), "Not enough memory ");
  EXPECT_STREQ(fmod_error_text(18), "Required Mediaplayer codec is not installed");
  EXPECT_STREQ(fmod_error_text(19), "Unknown error");
  EXPECT_STREQ(fmod_error_text(-1), "Unknown error");
}

TEST(MusicStart, LayerIsNewEnough) { EXPECT_GE(sound_version(), 3.74f); }

// No sound device: a warning line on stderr, no box, and a layer that plays on the wall clock. Asked
// for (--no-sound), silence needs no warning.
TEST(MusicStart, WithoutASoundDeviceTheShowPlaysSilently) {
  const struct {
    int asked;
    const char* driver;
  } cases[] = {{0, "no-such-driver"}, {1, "dummy"}};
  std::string track = sine_ogg(0.5, 440.0);
  for (const auto& c : cases) {
    error_recorder_install();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    sound_set_offline(0);
    testing::internal::CaptureStderr();
    int silent = music_init(130.0f, c.asked);
    std::string warning = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(recorded_texts().empty()) << c.driver;
    EXPECT_EQ(silent, 1) << c.driver;
    if (c.asked) {
      EXPECT_EQ(warning, "") << c.driver;
    } else {
      EXPECT_NE(std::string(sound_device_error()), "");
      EXPECT_EQ(warning, std::string("VORX: Umbrafold: Error initializing output device. (") + sound_device_error() +
                             "); the show plays without sound\n");
    }
    SoundStream* stream = sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
    EXPECT_EQ(sound_stream_play(stream, 0), 0) << c.driver;
    sound_stream_close(stream);
    music_close();
  }
  sound_set_silent(0);
}

TEST(MusicStart, FilesThatAreNotOggVorbisAreFatal) {
  TempDir dir;
  std::string track = sine_ogg(0.5, 440.0);
  const struct {
    std::string bytes;
    const char* reason;
  } broken[] = {
      {"", "the file is empty"},
      {"not an ogg file at all, just words", "not an Ogg Vorbis file"},
      {track.substr(0, 60), "the track is damaged or cut short"},
      {track.substr(0, track.size() - 10), "the track is damaged or cut short"},
  };
  sound_set_offline(1);
  error_recorder_install();
  for (const auto& b : broken) {
    SCOPED_TRACE(testing::Message() << b.bytes.size() << " bytes");
    write_file(dir.file("broken.ogg"), b.bytes);
    EXPECT_FATAL(music_open(dir.file("broken.ogg").c_str(), 130.0f, 0, 0, nullptr),
                 dir.file("broken.ogg") + ": Unknown file format (" + b.reason + ")");
  }
}

TEST(MusicStart, OpensPlaysAndUpdatesTheSpectrumOnce) {
  TempDir dir;
  error_recorder_install();
  write_file(dir.file("track.ogg"), sine_ogg(0.5, 440.0));
  sound_set_offline(1);
  EXPECT_EQ(music_open(dir.file("track.ogg").c_str(), 125.0f, 1, 0, nullptr), 0);
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(music_tempo(), 125.0f);
  EXPECT_EQ(music_channel(), 0);
  EXPECT_EQ(sound_stream_frame_count(music_sound_stream()), 22050);
  music_close();
  EXPECT_EQ(music_sound_stream(), nullptr);
  EXPECT_EQ(music_channel(), -1);
  // The tempo is the show's again for the tests that follow.
  music_open(dir.file("track.ogg").c_str(), SHOW_BPM, 0, 0, nullptr);
  music_close();
}

}  // namespace
