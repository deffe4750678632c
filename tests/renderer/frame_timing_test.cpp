// Frame number to music sample to demo time, checked against the real clock of the music module
// on a stream in the sound layer's offline mode, and the length of a render.
#include "renderer/frame_timing.h"

#include "audio/music.h"
#include "demo/timeline.h"
#include "platform/sound.h"
#include "renderer/render_options.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FrameTiming, FrameToSampleToDemoTime) {
  music_bpm = 130.0f;
  EXPECT_EQ(frame_sample_offset(60, 60), 44100);
  EXPECT_EQ(sample_ms(44100), 1000);
  EXPECT_NEAR(sample_demo_time(44100), 0.1354, 0.00005);
  EXPECT_FLOAT_EQ(sample_demo_time(44100), ms_to_demo_time(1000));
  // 44100 / 30 = 1470 exactly; at 7 fps the remainder is rounded per frame, so it never drifts.
  EXPECT_EQ(frame_sample_offset(1, 30), 1470);
  EXPECT_EQ(frame_sample_offset(1, 7), 6300);
  EXPECT_EQ(frame_sample_offset(1, 120), 368);  // 367.5 rounds up
  EXPECT_EQ(frame_sample_offset(7 * 1000, 7), 44100 * 1000);
  EXPECT_EQ(frame_sample_offset(0, 60), 0);
  EXPECT_EQ(sample_ms(44099), 999);  // truncated, as the sound layer reports it
}

TEST(FrameTiming, FirstSampleAtAMomentIsTheEarliestThatReachesIt) {
  music_bpm = 130.0f;
  for (double t : {0.0, 0.1354, 2.5, 19.85, 20.0, 28.25, 37.99, 38.0}) {
    int64_t sample = first_sample_at(t);
    EXPECT_GE(sample_demo_time(sample), t) << t;
    if (sample > 0) {
      EXPECT_LT(sample_demo_time(sample - 1), t) << t;
    }
  }
  EXPECT_EQ(first_sample_at(0.0), 0);
}

TEST(FrameTiming, MappingAgreesWithTheMusicClockOffline) {
  TempDir dir;
  ASSERT_TRUE(write_file(dir.file("track.ogg"), sine_ogg(3.0, 440.0)));
  sound_set_offline(1);
  music_open(dir.file("track.ogg").c_str(), 130.0f, 0);
  ASSERT_NE(music_stream, nullptr);
  for (int64_t frame : {0, 1, 59, 60, 61, 119}) {
    int64_t sample = frame_sample_offset(frame, 60);
    sound_stream_set_frame(music_stream, sample);
    EXPECT_EQ(demo_time(), sample_demo_time(sample)) << frame;
  }
  music_close();
}

FrameRange range_from(double from, int fps, double to, int64_t music_samples = INT64_MAX) {
  return FrameRange{first_sample_at(from), fps, to, music_samples};
}

float frame_time(const FrameRange& range, int64_t frame) {
  return sample_demo_time(range.start_sample + frame_sample_offset(frame, range.fps));
}

TEST(FrameTiming, RenderEndsWithTheFrameAtTheShowsEnd) {
  music_bpm = 130.0f;
  for (double to : {RENDER_TO_SHOW_END, 40.0}) {
    FrameRange range = range_from(37.9, 30, to);
    int64_t count = planned_frame_count(&range);
    ASSERT_GE(count, 2);
    EXPECT_GE(frame_time(range, count - 1), SHOW_END_TIME);
    EXPECT_LT(frame_time(range, count - 2), SHOW_END_TIME);
  }
}

TEST(FrameTiming, RenderEndsBeforeToAndAtTheEndOfTheMusic) {
  music_bpm = 130.0f;
  FrameRange range = range_from(20.0, 30, 22.0);
  int64_t count = planned_frame_count(&range);
  // Two patterns at 30 frames a second: 2 x 16 / 130 x 60 x 30 = 443.08 frames.
  EXPECT_EQ(count, 444);
  EXPECT_LT(frame_time(range, count - 1), 22.0f);
  EXPECT_FALSE(frame_in_range(&range, count));
  EXPECT_GE(frame_time(range, 0), 20.0f);

  FrameRange short_music = range_from(0.0, 30, RENDER_TO_SHOW_END, frame_sample_offset(10, 30));
  EXPECT_EQ(planned_frame_count(&short_music), 10);
}

TEST(FrameTiming, MusicOfARangeLastsAsLongAsItsFrames) {
  music_bpm = 130.0f;
  FrameRange range = range_from(20.0, 30, 22.0, 20000000);
  int64_t first, count;
  range_music(&range, 444, &first, &count);
  EXPECT_EQ(first, range.start_sample);
  EXPECT_EQ(count, 444 * 1470);
  range.music_samples = range.start_sample + 1000;
  range_music(&range, 444, &first, &count);
  EXPECT_EQ(count, 1000);
  range.music_samples = range.start_sample - 5;
  range_music(&range, 444, &first, &count);
  EXPECT_EQ(first, range.music_samples);
  EXPECT_EQ(count, 0);
}

// The decode before a render covers the music of every frame it draws, whatever ends it.
TEST(FrameTiming, TheRangesEndSampleLiesPastItsLastFrame) {
  music_bpm = 130.0f;
  const struct {
    double from, to;
    int fps;
  } cases[] = {{3.2, 4.2, 60}, {20.0, 22.0, 7}, {37.9, RENDER_TO_SHOW_END, 30}, {37.9, 40.0, 1}, {39.0, 41.0, 2}};
  for (const auto& c : cases) {
    FrameRange range = range_from(c.from, c.fps, c.to);
    int64_t count = planned_frame_count(&range);
    ASSERT_GE(count, 1) << c.from;
    int64_t first, length;
    range_music(&range, count, &first, &length);
    EXPECT_LE(first + length, range_end_sample(&range)) << c.from << " " << c.fps;
    EXPECT_LT(range.start_sample + frame_sample_offset(count - 1, c.fps), range_end_sample(&range)) << c.from;
  }
}

}  // namespace
