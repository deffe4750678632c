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

#include <algorithm>
#include <cstdint>

namespace {

TEST(FrameTiming, FrameToSampleToDemoTime) {
  EXPECT_EQ(frame_sample(60, 60), 44100);
  EXPECT_EQ(sample_ms(44100), 1000);
  EXPECT_NEAR(sample_demo_time(44100), 0.1354, 0.00005);
  EXPECT_FLOAT_EQ(sample_demo_time(44100), ms_to_demo_time(1000));
  // 44100 / 30 = 1470 exactly; at 7 fps the remainder is rounded per frame, so it never drifts.
  EXPECT_EQ(frame_sample(1, 30), 1470);
  EXPECT_EQ(frame_sample(1, 7), 6300);
  EXPECT_EQ(frame_sample(1, 120), 368);  // 367.5 rounds up
  EXPECT_EQ(frame_sample(7 * 1000, 7), 44100 * 1000);
  EXPECT_EQ(frame_sample(0, 60), 0);
  EXPECT_EQ(sample_ms(44099), 999);  // truncated, as the sound layer reports it
}

TEST(FrameTiming, FirstSampleAtAMomentIsTheEarliestThatReachesIt) {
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
  music_open(dir.file("track.ogg").c_str(), 130.0f, 0, 0, nullptr);
  ASSERT_NE(music_sound_stream(), nullptr);
  for (int64_t frame : {0, 1, 59, 60, 61, 119}) {
    int64_t sample = frame_sample(frame, 60);
    sound_stream_set_frame(music_sound_stream(), sample);
    EXPECT_EQ(demo_time(), sample_demo_time(sample)) << frame;
  }
  music_close();
}

constexpr RangeBound SHOW_END = {BOUND_SHOW_END, 0};

RangeBound patterns(double value) { return RangeBound{BOUND_PATTERN, value}; }
RangeBound seconds(double value) { return RangeBound{BOUND_SECOND, value}; }
RangeBound frame_number(int64_t value) { return RangeBound{BOUND_FRAME, static_cast<double>(value)}; }

float frame_time(int64_t frame, int fps) { return sample_demo_time(frame_sample(frame, fps)); }

TEST(FrameTiming, RenderEndsWithTheFrameAtTheShowsEnd) {
  for (RangeBound to : {SHOW_END, patterns(40.0), frame_number(1000000)}) {
    FrameSpan span = resolve_frames(patterns(37.9), to, 30, 0, 0);
    ASSERT_GE(span.end - span.first, 2);
    EXPECT_EQ(span.end, show_frame_count(30));
    EXPECT_GE(frame_time(span.end - 1, 30), SHOW_END_TIME);
    EXPECT_LT(frame_time(span.end - 2, 30), SHOW_END_TIME);
  }
}

// Frame n shows n / fps seconds from the show's start whatever the range; a range holds the frames
// whose moments fall in [from, to), whichever unit names its bounds.
TEST(FrameTiming, RangesAreCutFromOneGridForTheWholeShow) {
  FrameSpan span = resolve_frames(patterns(20.0), patterns(22.0), 30, 0, 0);
  EXPECT_EQ(frame_sample(span.first, 30), span.first * 1470);
  EXPECT_GE(frame_time(span.first, 30), 20.0f);
  EXPECT_LT(frame_time(span.first - 1, 30), 20.0f);
  EXPECT_LT(frame_time(span.end - 1, 30), 22.0f);
  EXPECT_GE(frame_time(span.end, 30), 22.0f);
  // Two patterns at 30 frames a second: 2 x 16 / 130 x 60 x 30 = 443.08 frames.
  EXPECT_GE(span.end - span.first, 443);
  EXPECT_LE(span.end - span.first, 444);

  const struct {
    RangeBound from, to;
    int fps;
    int64_t first, end;
  } cases[] = {
      {seconds(1.0), seconds(2.5), 60, 60, 150},
      {seconds(0.1), seconds(0.2), 30, 3, 6},       // decimal moments that lie on the grid
      {seconds(0.1001), seconds(0.2), 30, 4, 6},    // just past a frame: the next one
      {seconds(1.0), seconds(2.0), 7, 7, 14},
      {frame_number(10), frame_number(20), 60, 10, 20},
      {frame_number(10), seconds(1.0), 60, 10, 60},  // units may be mixed
      {frame_number(20), frame_number(30), 1, 20, 30},
      {frame_number(500), SHOW_END, 1, 282, 282},     // past the show: empty, cut at its end
      {patterns(39.0), SHOW_END, 60, show_frame_count(60), show_frame_count(60)},
      {seconds(2.0), seconds(1.0), 60, 60, 60},       // the wrong way round holds nothing
  };
  for (const auto& c : cases) {
    FrameSpan got = resolve_frames(c.from, c.to, c.fps, 0, 0);
    EXPECT_EQ(got.first, c.first) << c.from.value << " " << c.to.value << " at " << c.fps;
    EXPECT_EQ(got.end, c.end) << c.from.value << " " << c.to.value << " at " << c.fps;
  }
  // 38 patterns last 280.6 s: frames 0-280 before the end, and 281, the first at it.
  EXPECT_EQ(show_frame_count(1), 282);
}

// Pieces split anywhere, even at a moment between two frames, tile the range: no frame twice, none
// left out, and their music is the range's music cut at the same frames.
TEST(FrameTiming, PiecesAndChunksTileTheirRange) {
  for (int fps : {30, 60, 7}) {
    FrameSpan whole = resolve_frames(patterns(20.0), patterns(22.0), fps, 0, 0);
    FrameSpan left = resolve_frames(patterns(20.0), patterns(21.0001), fps, 0, 0);
    FrameSpan right = resolve_frames(patterns(21.0001), patterns(22.0), fps, 0, 0);
    EXPECT_EQ(left.first, whole.first);
    EXPECT_EQ(left.end, right.first);
    EXPECT_EQ(right.end, whole.end);
    for (int count : {1, 2, 3, 7}) {
      int64_t next = whole.first, smallest = INT64_MAX, largest = 0;
      for (int index = 1; index <= count; index++) {
        FrameSpan chunk = resolve_frames(patterns(20.0), patterns(22.0), fps, index, count);
        EXPECT_EQ(chunk.first, next) << index << "/" << count;
        next = chunk.end;
        smallest = std::min(smallest, chunk.end - chunk.first);
        largest = std::max(largest, chunk.end - chunk.first);
      }
      EXPECT_EQ(next, whole.end) << count;
      EXPECT_LE(largest - smallest, 1) << count;
    }
    int64_t a, b, c, d, e, f;
    span_music(whole, fps, INT64_MAX, &a, &b);
    span_music(left, fps, INT64_MAX, &c, &d);
    span_music(right, fps, INT64_MAX, &e, &f);
    EXPECT_EQ(a, c);
    EXPECT_EQ(d, e);
    EXPECT_EQ(b, f);
    EXPECT_EQ(b - a, frame_sample(whole.end, fps) - frame_sample(whole.first, fps));
  }
  // More chunks than frames: some hold none.
  FrameSpan none = resolve_frames(frame_number(0), frame_number(2), 60, 1, 3);
  EXPECT_EQ(none.first, none.end);
}

TEST(FrameTiming, FramesAndMusicEndWhereTheMusicDoes) {
  FrameSpan span = {100, 200};
  FrameSpan cut = cut_at_music_end(span, 30, frame_sample(150, 30));
  EXPECT_EQ(cut.first, 100);
  EXPECT_EQ(cut.end, 150);
  EXPECT_EQ(cut_at_music_end(span, 30, frame_sample(150, 30) + 1).end, 151);
  EXPECT_EQ(cut_at_music_end(span, 30, 5).end, 100);
  int64_t first, end;
  span_music(span, 30, frame_sample(150, 30) + 1000, &first, &end);
  EXPECT_EQ(first, 100 * 1470);
  EXPECT_EQ(end, 150 * 1470 + 1000);
  span_music(span, 30, 5, &first, &end);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(end, 5);
}

}  // namespace
