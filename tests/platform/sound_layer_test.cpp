// The sound layer in offline mode on real Ogg Vorbis data: decoding, sample-exact positions, and
// the spectrum and levels of the frames that end at the position.
#include "platform/sound.h"
#include "support/ogg_fixture.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A bin well inside the spectrum, so it has neighbours on both sides and the bins beyond them can
// be checked for leakage in both directions.
constexpr int SINE_BIN = 32;
// A chunk of decoded stereo frames, as the layer decodes them (65536 frames of 4 bytes).
constexpr int SOUND_CHUNK_BYTES = 65536 * 4;

// Each test gets a freshly initialised layer and at most one stream, which the fixture owns.
// Nothing here depends on a device or on elapsed time: the position moves only when a test sets
// it.
class OfflineLayer : public testing::Test {
 protected:
  void SetUp() override {
    // The mode is set before sound_init, so the layer starts up offline.
    sound_set_offline(1);
    ASSERT_TRUE(sound_init(32));
  }
  void TearDown() override {
    // The stream goes before the layer it belongs to. A test that closes its stream early must set
    // the pointer to null, or it would be closed twice.
    sound_stream_close(stream);
    sound_close();
  }
  // Call it once per test: a second call would overwrite the only pointer through which TearDown
  // closes the first stream.
  void open(const std::string& bytes, int mode = SOUND_STREAM_NORMAL) {
    stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), mode);
    ASSERT_NE(stream, nullptr);
  }
  SoundStream* stream = nullptr;
};

TEST_F(OfflineLayer, DecodesTheWholeTrackAsStereoAtTheOutputRate) {
  std::vector<int16_t> source = sine_samples(1.0, 440.0, 0.5);
  open(encode_ogg(source, 2, 44100));
  // This must hold before the loop below, which reads as many decoded values as the source has:
  // 44100 frames of two samples.
  ASSERT_EQ(sound_stream_frame_count(stream), 44100);
  const int16_t* decoded = sound_stream_samples(stream);
  double error = 0;
  for (size_t i = 0; i < source.size(); i++) error += std::pow(decoded[i] - source[i], 2.0);
  // Vorbis is lossy, so the samples are compared by root mean square error, not for equality.
  // Amplitude 0.5 peaks near 16384, and the error may reach one percent of that, about 164.
  EXPECT_LT(std::sqrt(error / source.size()), 0.01 * 16384);
}

TEST_F(OfflineLayer, OtherLayoutsBecomeStereoAtTheOutputRate) {
  open(encode_ogg(sine_samples(1.0, 440.0, 0.5, 1, 22050), 1, 22050));
  // 22050 mono frames at half the output rate become about 44100; the margin leaves room for the
  // resampler's handling of the ends.
  EXPECT_NEAR(static_cast<double>(sound_stream_frame_count(stream)), 44100.0, 64.0);
  const int16_t* decoded = sound_stream_samples(stream);
  for (int i = 0; i < 2000; i++) ASSERT_EQ(decoded[2 * i], decoded[2 * i + 1]) << i;
}

TEST_F(OfflineLayer, SineCentredOnABinReadsOneThere) {
  open(encode_ogg(sine_samples(1.0, bin_centre_hz(SINE_BIN), 1.0), 2, 44100));
  sound_fft_set_active(1);
  EXPECT_EQ(sound_stream_play(stream, 0), 0);
  // The middle of the track, so the analysed frames before the position are all filled with the
  // sine.
  sound_stream_set_frame(stream, 22050);
  const float* spectrum = sound_spectrum();
  EXPECT_NEAR(spectrum[SINE_BIN], 1.0f, 0.03f);
  // The Hann window spreads half the amplitude into each neighbour and almost nothing further.
  EXPECT_NEAR(spectrum[SINE_BIN - 1], 0.5f, 0.03f);
  EXPECT_NEAR(spectrum[SINE_BIN + 1], 0.5f, 0.03f);
  for (int bin = 0; bin < SOUND_SPECTRUM_SIZE; bin++) {
    if (std::abs(bin - SINE_BIN) > 1) {
      EXPECT_LT(spectrum[bin], 0.01f) << bin;
    }
  }
  float left, right;
  sound_levels(0, &left, &right);
  EXPECT_NEAR(left, 1.0f, 0.03f);
  EXPECT_NEAR(right, 1.0f, 0.03f);
  // Nothing plays on channel 1, so its levels must be zero and not those of channel 0.
  sound_levels(1, &left, &right);
  EXPECT_EQ(left, 0.0f);
  EXPECT_EQ(right, 0.0f);
}

TEST_F(OfflineLayer, TheSamePositionAlwaysGivesTheSameSpectrum) {
  std::vector<int16_t> samples = sine_samples(1.0, 300.0, 0.3);
  std::vector<int16_t> noise = sine_samples(1.0, 5000.0, 0.2);
  // i / 2 is the frame number, so both sides of a frame get the same addition. Only every seventh
  // frame gets it (frames 0, 7, 14), which spreads energy over many bins. The amplitudes sum to at
  // most 0.5, within 16 bits.
  for (size_t i = 0; i < samples.size(); i++) samples[i] += noise[i] * ((i / 2) % 7 == 0);
  open(encode_ogg(samples, 2, 44100));
  sound_fft_set_active(1);
  sound_stream_play(stream, 0);
  sound_stream_set_frame(stream, 30000);
  std::vector<float> first(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
  // Going elsewhere and back would expose anything carried over from the previous position, such
  // as smoothing. The last check shows that the spectrum does depend on the position.
  sound_stream_set_frame(stream, 12345);
  std::vector<float> elsewhere(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
  sound_stream_set_frame(stream, 30000);
  std::vector<float> again(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
  EXPECT_EQ(memcmp(first.data(), again.data(), first.size() * sizeof(float)), 0);
  EXPECT_NE(first, elsewhere);
}

TEST_F(OfflineLayer, LevelsArePeaksOfEachSideAndFramesBeforeTheStartAreSilent) {
  std::vector<int16_t> samples = sine_samples(0.5, 440.0, 0.5);
  // Odd indices are the right side: 0.5 / 4 gives the 0.125 expected below.
  for (size_t i = 1; i < samples.size(); i += 2) samples[i] /= 4;
  open(encode_ogg(samples, 2, 44100));
  sound_fft_set_active(1);
  sound_stream_play(stream, 0);
  float left, right;
  sound_stream_set_frame(stream, 0);
  sound_levels(0, &left, &right);
  EXPECT_EQ(left, 0.0f);
  const float* spectrum = sound_spectrum();
  for (int bin = 0; bin < SOUND_SPECTRUM_SIZE; bin++) ASSERT_EQ(spectrum[bin], 0.0f) << bin;
  sound_stream_set_frame(stream, 10000);
  sound_levels(0, &left, &right);
  EXPECT_NEAR(left, 0.5f, 0.02f);
  EXPECT_NEAR(right, 0.125f, 0.01f);
}

TEST_F(OfflineLayer, TheFftUnitOffReadsZero) {
  open(sine_ogg(0.5, 440.0));
  sound_stream_play(stream, 0);
  sound_stream_set_frame(stream, 10000);
  sound_fft_set_active(0);
  // Bin 10 is where the tone lies: 440 * 1024 / 44100 is about 10.2. Switching the unit back on
  // needs no new seek.
  EXPECT_EQ(sound_spectrum()[10], 0.0f);
  sound_fft_set_active(1);
  EXPECT_GT(sound_spectrum()[10], 0.1f);
}

TEST_F(OfflineLayer, SeekThenReadIsSampleExact) {
  open(sine_ogg(3.0, 440.0));
  const struct {
    int ms;
    int64_t frame;
  } cases[] = {{0, 0}, {1, 45}, {1234, 54420}, {1000, 44100}, {2999, 132256}};
  for (const auto& c : cases) {
    sound_stream_set_time(stream, c.ms);
    EXPECT_EQ(sound_stream_get_frame(stream), c.frame) << c.ms;
    EXPECT_EQ(sound_stream_get_time(stream), c.ms) << c.ms;
  }
  sound_stream_set_frame(stream, 98765);
  EXPECT_EQ(sound_stream_get_frame(stream), 98765);
  EXPECT_EQ(sound_stream_get_time(stream), 98765 * 1000 / 44100);
}

TEST_F(OfflineLayer, PositionsOutsideTheStreamAreClamped) {
  open(sine_ogg(1.0, 440.0));
  sound_stream_set_time(stream, -7384);
  EXPECT_EQ(sound_stream_get_frame(stream), 0);
  sound_stream_set_frame(stream, 50000);
  // The upper limit is the frame count itself, one past the last frame.
  EXPECT_EQ(sound_stream_get_frame(stream), 44100);
}

// One pass of libvorbisfile from the start, skipping damaged stretches.
std::vector<int16_t> reference_decode(const std::string& bytes) {
  // fmemopen takes a non-const pointer, but the data is opened for reading only.
  FILE* memory = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  OggVorbis_File file;
  std::vector<int16_t> samples;
  if (ov_open_callbacks(memory, &file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) return samples;
  char chunk[4096];
  int link;
  long got;
  // Asks for little-endian signed 16-bit samples. Zero means the end; a negative result reports a
  // damaged stretch and is passed over. The samples keep the file's own channels and rate, so
  // comparing them with the layer's output needs a 44100 Hz stereo track.
  while ((got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &link)) != 0)
    if (got > 0) samples.insert(samples.end(), reinterpret_cast<int16_t*>(chunk), reinterpret_cast<int16_t*>(chunk + got));
  // Also closes the memory file, through the default callbacks.
  ov_clear(&file);
  return samples;
}

std::vector<int16_t> layer_decode(const std::string& bytes) {
  SoundStream* stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL);
  if (!stream) return {};
  // Copied out before the close, since the samples belong to the stream.
  std::vector<int16_t> samples(sound_stream_samples(stream), sound_stream_samples(stream) + sound_stream_frame_count(stream) * 2);
  sound_stream_close(stream);
  return samples;
}

// Long tracks are decoded in parts on several threads; the parts must join without a seam.
TEST(SoundStreamOpen, ALongTrackDecodesExactlyAsOnePassFromTheStart) {
  std::vector<int16_t> source = sine_samples(12.0, 440.0, 0.5);
  std::vector<int16_t> sweep = sine_samples(12.0, 3000.0, 0.2);
  // Only the left side gets the second tone, in bursts of 1250 frames with equal gaps, so a
  // shifted join or swapped sides would change the samples.
  for (size_t i = 0; i < source.size(); i += 2) source[i] += sweep[i] * (i % 5000 < 2500);
  std::string track = encode_ogg(source, 2, 44100);
  std::vector<int16_t> expected = reference_decode(track);
  ASSERT_EQ(expected.size(), source.size());
  // Compared inside EXPECT_TRUE so that a failure does not try to print about a million values.
  EXPECT_TRUE(layer_decode(track) == expected);
  // Damage in the middle: the stretch is skipped, the rest still plays.
  std::string damaged = track;
  // The XOR changes each byte of the stretch, so the Ogg pages there fail their checksums and are
  // dropped. The size checks below confirm that audio was lost and that decoding did not stop at
  // the damage.
  for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 3000; i++) damaged[i] ^= 0x5a;
  std::vector<int16_t> expected_damaged = reference_decode(damaged);
  EXPECT_LT(expected_damaged.size(), expected.size());
  EXPECT_GT(expected_damaged.size(), expected.size() / 2);
  EXPECT_TRUE(layer_decode(damaged) == expected_damaged);
}

// Decoding on request: nothing at open, then only the chunks a range or a seek's analysis needs,
// sample for sample what one pass from the start gives; the whole track is still there on demand.
TEST(SoundStreamOpen, OnRequestDecodesOnlyWhatIsAskedForAndTheSameSamples) {
  std::vector<int16_t> source = sine_samples(12.0, 440.0, 0.5);
  std::vector<int16_t> sweep = sine_samples(12.0, 3000.0, 0.2);
  for (size_t i = 0; i < source.size(); i += 2) source[i] += sweep[i] * (i % 7000 < 3000);
  std::string track = encode_ogg(source, 2, 44100);
  std::vector<int16_t> expected = reference_decode(track);
  sound_set_offline(1);
  sound_set_decode_on_request(1);
  ASSERT_TRUE(sound_init(32));
  SoundStream* stream = sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(sound_stream_resident_bytes(stream), 0u);
  int64_t frames = 0;
  // The returned pointer is indexed from the start of the track, not of the range: frame 300000 is
  // at sample 600000. The call also gives the length of the whole track.
  const int16_t* samples = sound_stream_decode_range(stream, 300000, 310000, &frames);
  EXPECT_EQ(frames * 2, static_cast<int64_t>(expected.size()));
  EXPECT_TRUE(std::equal(samples + 600000, samples + 620000, expected.begin() + 600000));
  sound_stream_set_frame(stream, 140000);
  EXPECT_TRUE(std::equal(samples + 2 * (140000 - SOUND_FFT_SIZE), samples + 280000,
                         expected.begin() + 2 * (140000 - SOUND_FFT_SIZE)));
  // Frames 300000 to 310000 lie in chunk 4 and the frames before 140000 in chunk 2, so two chunks
  // are needed and the limit leaves room for one more. This must come before sound_stream_samples,
  // which brings in the whole track.
  EXPECT_LE(sound_stream_resident_bytes(stream), static_cast<size_t>(3 * SOUND_CHUNK_BYTES));
  EXPECT_EQ(sound_stream_frame_count(stream) * 2, static_cast<int64_t>(expected.size()));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sound_stream_samples(stream)));
  sound_stream_close(stream);
  sound_close();
  // The setting outlives sound_close, so it is put back for later tests in the same process.
  sound_set_decode_on_request(0);
}

TEST(SoundStreamOpen, DataThatIsNotOggVorbisIsRejected) {
  std::string track = sine_ogg(0.5, 440.0);
  // No data, no Ogg signature, a signature with nothing usable behind it, and the true beginning
  // of a valid track.
  const std::string broken[] = {"", std::string(5000, '\x55'), "OggS but then nothing", track.substr(0, 3000)};
  for (const std::string& bytes : broken) {
    EXPECT_EQ(sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL), nullptr);
    EXPECT_EQ(sound_error(), SOUND_ERROR_FILE_FORMAT) << bytes.size();
  }
  EXPECT_EQ(sound_stream_open(nullptr, 100, SOUND_STREAM_LOOP), nullptr);
}

// A cut-short track would end the show early with a clean exit; it is refused like a broken one:
// cut inside the audio, at the start of its last page, and one byte short of its end.
TEST(SoundStreamOpen, ATrackCutShortIsRefused) {
  std::string track = sine_ogg(4.0, 440.0);
  // Each Ogg page starts with this signature, so the last match is normally the final page.
  // Cutting there leaves only whole pages, and just the missing end-of-stream mark tells that the
  // track is incomplete.
  size_t last_page = track.rfind("OggS");
  ASSERT_NE(last_page, std::string::npos);
  for (size_t length : {track.size() * 3 / 4, last_page, track.size() - 1}) {
    std::string cut = track.substr(0, length);
    EXPECT_EQ(sound_stream_open(cut.data(), static_cast<int>(cut.size()), SOUND_STREAM_NORMAL), nullptr) << length;
    EXPECT_EQ(sound_error(), SOUND_ERROR_FILE_FORMAT) << length;
  }
  // The uncut track must open with all 4 * 44100 frames, which shows that the refusals come from
  // the cuts.
  SoundStream* whole = sound_stream_open(track.data(), static_cast<int>(track.size()), SOUND_STREAM_NORMAL);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(sound_stream_frame_count(whole), 176400);
  sound_stream_close(whole);
}

}  // namespace
