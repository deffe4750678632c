// The committed track through the show's own analysis, read 60 times a second as the show reads
// it: the lowest band moves through the range the eye and the cloud are written for, and the
// other three keep the ranges the grain and the shell were set to.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "platform/sound.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int SHOW_PATTERNS = 38;
constexpr int BEATS_PER_PATTERN = 16;
constexpr int64_t READING_STEP = SOUND_RATE / 60;

// Readings of every band, one list per beat of the show.
struct TrackBands {
  std::vector<float> beats[SHOW_PATTERNS * BEATS_PER_PATTERN][BAND_COUNT];
};

int64_t beat_frame(double beat) { return static_cast<int64_t>(beat * 60.0 / music_tempo() * SOUND_RATE + 0.5); }

// Each pattern is read from its first frame on, as the band table reads it, so the figures match.
TrackBands read_track() {
  TrackBands track;
  for (int pattern = 0; pattern < SHOW_PATTERNS; pattern++) {
    int first_beat = pattern * BEATS_PER_PATTERN;
    int64_t start = beat_frame(first_beat);
    for (int64_t frame = start; frame < beat_frame(first_beat + BEATS_PER_PATTERN); frame += READING_STEP) {
      sound_stream_set_frame(music_sound_stream(), frame);
      Bands bands = spectrum_update();
      int beat = first_beat;
      while (beat_frame(beat + 1) <= frame) beat++;
      for (int band = 0; band < BAND_COUNT; band++) track.beats[beat][band].push_back(bands.level[band]);
    }
  }
  return track;
}

// The sections where kick, claps, hats and bass all play: the groove under the sprite shell, and
// the flight with the climax (patterns, the end not included).
struct Section {
  int first, end;
};
constexpr Section GROOVE[] = {{8, 16}, {21, 34}};

bool in_groove(int pattern) {
  for (const Section& section : GROOVE)
    if (pattern >= section.first && pattern < section.end) return true;
  return false;
}

std::vector<float> readings(const TrackBands& track, int band, int first_pattern, int end_pattern) {
  std::vector<float> all;
  for (int beat = first_pattern * BEATS_PER_PATTERN; beat < end_pattern * BEATS_PER_PATTERN; beat++)
    all.insert(all.end(), track.beats[beat][band].begin(), track.beats[beat][band].end());
  return all;
}

float median(std::vector<float> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

float peak(const std::vector<float>& values) { return *std::max_element(values.begin(), values.end()); }

// The track is read once, by the first test that runs.
class TrackBandsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (track) return;
    error_recorder_install();
    sound_set_offline(1);
    music_open("data/melodi3.ogg", 130.0f, 0, 0, nullptr);
    ASSERT_TRUE(recorded_texts().empty());
    ASSERT_NE(music_sound_stream(), nullptr);
    track = new TrackBands(read_track());
    music_close();
  }
  static void TearDownTestSuite() { delete track; }
  static TrackBands* track;
};

TrackBands* TrackBandsTest::track = nullptr;

// The eye swells fully from 7.3 on and its cells move from 2 on; the cloud is twice as bright at 4
// as in silence.
TEST_F(TrackBandsTest, TheLowestBandPeaksOnTheBeatsAroundAMedianOfTwoToFour) {
  EXPECT_GE(peak(readings(*track, 0, 0, SHOW_PATTERNS)), 7.3f);
  for (const Section& section : GROOVE) {
    SCOPED_TRACE(testing::Message() << "patterns " << section.first << " to " << section.end);
    float section_median = median(readings(*track, 0, section.first, section.end));
    EXPECT_GE(section_median, 2.0f);
    EXPECT_LE(section_median, 4.0f);
  }
  int beats = 0, strong = 0;
  for (int beat = 0; beat < SHOW_PATTERNS * BEATS_PER_PATTERN; beat++) {
    if (!in_groove(beat / BEATS_PER_PATTERN)) continue;
    beats++;
    if (peak(track->beats[beat][0]) >= 5.0f) strong++;
  }
  EXPECT_GE(strong, beats * 95 / 100) << strong << " of " << beats << " beats reach 5";
}

// Band 1 lifts the shell's spikes; bands 2 and 3 set the two grain layers, at full strength from
// 2 and from 2.86.
TEST_F(TrackBandsTest, TheUpperBandsKeepTheirRanges) {
  EXPECT_LE(peak(readings(*track, 1, 0, SHOW_PATTERNS)), 1.25f);
  for (int pattern = 0; pattern < SHOW_PATTERNS; pattern++) {
    if (!in_groove(pattern)) continue;
    SCOPED_TRACE(testing::Message() << "pattern " << pattern);
    float band1_median = median(readings(*track, 1, pattern, pattern + 1));
    EXPECT_GE(band1_median, 0.25f);
    EXPECT_LE(band1_median, 0.6f);
    EXPECT_GE(peak(readings(*track, 1, pattern, pattern + 1)), 0.75f);
    float band2_peak = peak(readings(*track, 2, pattern, pattern + 1));
    EXPECT_GE(band2_peak, 1.2f);
    EXPECT_LE(band2_peak, 1.7f);
    float band3_peak = peak(readings(*track, 3, pattern, pattern + 1));
    EXPECT_GE(band3_peak, 2.2f);
    EXPECT_LE(band3_peak, 3.0f);
  }
}

}  // namespace
