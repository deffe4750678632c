// The sound layer playing through SDL's audio thread: the end callback of a normal stream, the wrap
// of a loop stream, a clock that never runs backwards, pause, and the very samples handed to the
// device (the disk driver writes them to a file). Without a device, the same on the wall clock.
#include "platform/sound.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <thread>

namespace {

std::atomic<int> end_calls{0};
std::atomic<int> null_buffer_calls{0};

int count_end(void*, void* buffer, int, void*) {
  end_calls += 1;
  if (!buffer) null_buffer_calls += 1;
  return 1;
}

void sleep_for_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to `seconds` for the condition.
template <typename Condition>
bool wait_until(Condition condition, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    sleep_for_ms(2);
  }
  return true;
}

// Played 100 ms, paused: the clock holds still, a seek while paused lands exactly, and after the
// pause a seek lands where it was asked (give or take the clock's step). Returns the held time.
int pause_and_seek(SoundStream* stream) {
  sleep_for_ms(100);
  sound_set_paused(0, 1);
  int held = sound_stream_get_time(stream);
  sleep_for_ms(100);
  EXPECT_EQ(sound_stream_get_time(stream), held);
  sound_stream_set_time(stream, 1500);
  EXPECT_EQ(sound_stream_get_time(stream), 1500);
  sound_set_paused(0, 0);
  EXPECT_TRUE(wait_until([stream] { return sound_stream_get_time(stream) > 1550; }, 3.0));
  sound_stream_set_time(stream, 200);
  int after_seek = sound_stream_get_time(stream);
  EXPECT_GE(after_seek, 200);
  EXPECT_LT(after_seek, 260);
  return held;
}

class DeviceLayer : public testing::Test {
 protected:
  void SetUp() override {
    end_calls = 0;
    null_buffer_calls = 0;
    sound_set_offline(0);
  }
  void TearDown() override {
    sound_stream_close(stream);
    sound_close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void start(const std::string& bytes, int mode) {
    ASSERT_TRUE(sound_init(32)) << sound_error();
    stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), mode);
    ASSERT_NE(stream, nullptr);
    sound_stream_set_end_callback(stream, count_end, nullptr);
    sound_stream_set_sync_callback(stream, count_end, nullptr);
    int channel = sound_stream_play(stream, 1);
    ASSERT_EQ(channel, 0);
    sound_set_paused(channel, 0);
  }
  SoundStream* stream = nullptr;
};

TEST_F(DeviceLayer, ANormalStreamCallsTheEndCallbackOnceWithANullBuffer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  start(sine_ogg(0.3, 440.0), SOUND_STREAM_NORMAL);
  EXPECT_TRUE(wait_until([] { return end_calls.load() > 0; }, 5.0));
  sleep_for_ms(150);
  EXPECT_EQ(end_calls.load(), 1);
  EXPECT_EQ(null_buffer_calls.load(), 1);
  EXPECT_EQ(sound_stream_get_frame(stream), sound_stream_frame_count(stream));
}

TEST_F(DeviceLayer, ALoopStreamWrapsAndNeverEnds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  start(sine_ogg(0.2, 440.0), SOUND_STREAM_LOOP);
  int64_t frames = sound_stream_frame_count(stream);
  int64_t previous = 0;
  int wraps = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < deadline) {
    int64_t frame = sound_stream_get_frame(stream);
    ASSERT_LT(frame, frames);
    if (frame < previous) wraps++;
    previous = frame;
    sleep_for_ms(1);
  }
  EXPECT_GE(wraps, 1);
  EXPECT_EQ(end_calls.load(), 0);
}

TEST_F(DeviceLayer, TheClockNeverRunsBackwardsAndMovesEveryFewMilliseconds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  start(sine_ogg(2.0, 440.0), SOUND_STREAM_NORMAL);
  int64_t previous = 0;
  int changes = 0;
  for (int i = 0; i < 400; i++) {
    int64_t frame = sound_stream_get_frame(stream);
    ASSERT_GE(frame, previous) << i;
    changes += frame != previous;
    previous = frame;
    sleep_for_ms(1);
  }
  // A counter that moved once per 23 ms device buffer would change about 17 times here.
  EXPECT_GT(changes, 100);
  EXPECT_GT(previous, 0);
}

TEST_F(DeviceLayer, PauseHoldsTheClockAndASeekIsExact) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  start(sine_ogg(2.0, 440.0), SOUND_STREAM_NORMAL);
  pause_and_seek(stream);
}

TEST_F(DeviceLayer, TheDeviceReceivesExactlyTheDecodedSamples) {
  TempDir dir;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  start(sine_ogg(0.5, 660.0, 0.7), SOUND_STREAM_NORMAL);
  EXPECT_TRUE(wait_until([] { return end_calls.load() > 0; }, 5.0));
  std::string expected(reinterpret_cast<const char*>(sound_stream_samples(stream)),
                       static_cast<size_t>(sound_stream_frame_count(stream)) * 4);
  sound_stream_close(stream);
  stream = nullptr;
  sound_close();
  std::string played = read_file(dir.file("out.raw"));
  size_t at = played.find(expected);
  ASSERT_NE(at, std::string::npos);
  // Before the stream the device played nothing but silence, while it was paused.
  EXPECT_GE(played.find_first_not_of('\0'), at);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
}

// While a device plays, open returns once the start is decoded and the rest follows playback; a
// seek far ahead, the spectrum there and the whole track must still be exactly those of a stream
// decoded whole, and closing while the decoder works must not wait for it or leak.
TEST_F(DeviceLayer, AStreamDecodedBehindPlaybackIsTheWholeDecode) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string bytes = encode_ogg(sine_samples(60.0, 3000.0, 0.6), 2, 44100);
  constexpr int64_t FAR = 55 * 44100 + 17;
  sound_set_offline(1);
  ASSERT_TRUE(sound_init(32));
  stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL);
  ASSERT_NE(stream, nullptr);
  std::vector<int16_t> whole(sound_stream_samples(stream), sound_stream_samples(stream) + sound_stream_frame_count(stream) * 2);
  sound_stream_play(stream, 1);
  sound_fft_set_active(1);
  sound_stream_set_frame(stream, FAR);
  std::vector<float> spectrum(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
  sound_stream_close(stream);
  sound_close();

  sound_set_offline(0);
  ASSERT_TRUE(sound_init(32));
  stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(sound_stream_play(stream, 1), 0);
  sound_stream_set_frame(stream, FAR);
  EXPECT_EQ(sound_stream_get_frame(stream), FAR);
  std::vector<float> far_spectrum(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
  EXPECT_EQ(far_spectrum, spectrum);
  ASSERT_EQ(sound_stream_frame_count(stream), static_cast<int64_t>(whole.size() / 2));
  EXPECT_EQ(memcmp(sound_stream_samples(stream), whole.data(), whole.size() * 2), 0);
  sound_fft_set_active(0);
  sound_stream_close(stream);

  stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_LOOP);
  ASSERT_NE(stream, nullptr);
  sound_stream_close(stream);
  stream = nullptr;
}

// A 60 s stereo track whose two sides swell and fade the other way, so that the levels at a
// position tell where the samples came from.
std::string ramp_track(std::vector<int16_t>* samples) {
  constexpr int FRAMES = 60 * 44100;
  samples->resize(FRAMES * 2);
  for (int i = 0; i < FRAMES; i++) {
    double t = static_cast<double>(i) / FRAMES;
    (*samples)[i * 2] = static_cast<int16_t>(32767 * (0.1 + 0.8 * t) * std::sin(i * 0.0627));
    (*samples)[i * 2 + 1] = static_cast<int16_t>(32767 * (0.9 - 0.8 * t) * std::sin(i * 0.0941));
  }
  return encode_ogg(*samples, 2, 44100);
}

// The levels the layer must give at `frame`: the peaks of the 1024 frames before it.
void expected_levels(const std::vector<int16_t>& whole, int64_t frame, float* left, float* right) {
  int peak[2] = {0, 0};
  for (int64_t i = std::max<int64_t>(0, frame - SOUND_FFT_SIZE); i < frame; i++)
    for (int side = 0; side < 2; side++) peak[side] = std::max(peak[side], std::abs(static_cast<int>(whole[i * 2 + side])));
  *left = std::min(peak[0] / 32768.0f, 1.0f);
  *right = std::min(peak[1] / 32768.0f, 1.0f);
}

// While a device plays, only a few seconds around the position are held decoded. Seeks forward,
// back and to the ends, and playback across a loop's end, must read exactly the samples of the
// whole decode, and the memory held must stay a small part of the track's.
TEST_F(DeviceLayer, ALongTrackIsHeldDecodedOnlyAroundThePosition) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<int16_t> encoded_from;
  std::string bytes = ramp_track(&encoded_from);
  sound_set_offline(1);
  ASSERT_TRUE(sound_init(32));
  stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_LOOP);
  ASSERT_NE(stream, nullptr);
  std::vector<int16_t> whole(sound_stream_samples(stream), sound_stream_samples(stream) + sound_stream_frame_count(stream) * 2);
  sound_stream_close(stream);
  sound_close();
  int64_t frames = static_cast<int64_t>(whole.size() / 2);
  // Two windows (the position's and the last seek's) of six 256 KB chunks; the track is 10.6 MB.
  constexpr size_t WINDOWS_BYTES = 12 * 65536 * 4;

  sound_set_offline(0);
  start(bytes, SOUND_STREAM_LOOP);
  sound_set_paused(0, 1);
  auto levels_match = [&](int64_t frame) {
    float left, right, want_left, want_right;
    sound_levels(0, &left, &right);
    expected_levels(whole, frame, &want_left, &want_right);
    EXPECT_EQ(left, want_left) << "at frame " << frame;
    EXPECT_EQ(right, want_right) << "at frame " << frame;
  };
  auto held_bytes = [this] { return sound_stream_resident_bytes(stream); };
  const int64_t targets[] = {55 * 44100 + 17, 3 * 44100 + 5, frames - 10, 0, 30 * 44100 + 1, 65536, 65535};
  for (int64_t target : targets) {
    sound_stream_set_frame(stream, target);
    ASSERT_EQ(sound_stream_get_frame(stream), target);
    levels_match(target);
    EXPECT_TRUE(wait_until([&] { return held_bytes() <= WINDOWS_BYTES; }, 2.0)) << held_bytes() << " bytes at " << target;
  }

  sound_stream_set_frame(stream, frames - 4410);
  sound_set_paused(0, 0);
  EXPECT_TRUE(wait_until([&] { return sound_stream_get_frame(stream) > 44100 / 2 && sound_stream_get_frame(stream) < frames / 2; }, 5.0));
  sound_set_paused(0, 1);
  levels_match(sound_stream_get_frame(stream));
  EXPECT_LE(held_bytes(), WINDOWS_BYTES + 6 * 65536 * 4);

  ASSERT_EQ(sound_stream_frame_count(stream), frames);
  EXPECT_EQ(memcmp(sound_stream_samples(stream), whole.data(), whole.size() * 2), 0);
}

// Silent mode: no device at all (the audio driver does not even exist), the clock on wall time.
class SilentLayer : public DeviceLayer {
 protected:
  void SetUp() override {
    DeviceLayer::SetUp();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sound_set_silent(1);
  }
  void TearDown() override {
    DeviceLayer::TearDown();
    sound_set_silent(0);
  }
};

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The position read lies between the wall time that surely passed since the start and the wall
// time since just before it.
TEST_F(SilentLayer, TheClockRunsOnWallTime) {
  auto before_start = std::chrono::steady_clock::now();
  start(sine_ogg(3.0, 440.0), SOUND_STREAM_NORMAL);
  auto after_start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; i++) {
    sleep_for_ms(100);
    double least = ms_since(after_start);
    double position_ms = sound_stream_get_frame(stream) * 1000.0 / 44100;
    double most = ms_since(before_start);
    EXPECT_GE(position_ms, least - 0.05) << i;
    EXPECT_LE(position_ms, most + 0.05) << i;
  }
}

TEST_F(SilentLayer, PauseHoldsTheClockAndASeekIsExact) {
  start(sine_ogg(2.0, 440.0), SOUND_STREAM_NORMAL);
  EXPECT_GE(pause_and_seek(stream), 100);
}

// Without an audio thread the end is noticed where the position is read: once, with a null buffer.
TEST_F(SilentLayer, ANormalStreamEndsOnceAndALoopStreamWraps) {
  start(sine_ogg(0.3, 440.0), SOUND_STREAM_NORMAL);
  EXPECT_TRUE(wait_until([this] { return sound_stream_get_frame(stream) >= 0 && end_calls.load() > 0; }, 5.0));
  sleep_for_ms(50);
  EXPECT_EQ(sound_stream_get_frame(stream), sound_stream_frame_count(stream));
  EXPECT_EQ(end_calls.load(), 1);
  EXPECT_EQ(null_buffer_calls.load(), 1);
  sound_stream_close(stream);
  end_calls = 0;

  start(sine_ogg(0.2, 440.0), SOUND_STREAM_LOOP);
  int64_t frames = sound_stream_frame_count(stream);
  int64_t previous = 0;
  int wraps = 0;
  auto begin = std::chrono::steady_clock::now();
  while (ms_since(begin) < 700) {
    int64_t frame = sound_stream_get_frame(stream);
    ASSERT_LT(frame, frames);
    wraps += frame < previous;
    previous = frame;
    sleep_for_ms(1);
  }
  EXPECT_GE(wraps, 2);
  EXPECT_EQ(end_calls.load(), 0);
}

// A track of 1 s at 500 Hz, then 1 s at 5000 Hz: the spectrum tells which half the position is in.
std::string two_tone_track() {
  std::vector<int16_t> samples = sine_samples(1.0, 500.0, 0.6);
  std::vector<int16_t> high = sine_samples(1.0, 5000.0, 0.6);
  samples.insert(samples.end(), high.begin(), high.end());
  return encode_ogg(samples, 2, 44100);
}

int loudest_bin(const float* spectrum) {
  return static_cast<int>(std::max_element(spectrum, spectrum + SOUND_SPECTRUM_SIZE) - spectrum);
}

// The spectrum and levels read the decoded track at the silent clock's position: exactly what the
// offline renderer's layer gives at the same frame, and, as the clock runs, the music of the moment.
TEST_F(SilentLayer, TheSpectrumReadsTheTrackAtTheClocksPosition) {
  std::string bytes = two_tone_track();
  const int low_bin = static_cast<int>(std::lround(500.0 / bin_centre_hz(1)));
  const int high_bin = static_cast<int>(std::lround(5000.0 / bin_centre_hz(1)));
  start(bytes, SOUND_STREAM_NORMAL);
  sound_fft_set_active(1);
  EXPECT_TRUE(wait_until([this] { return sound_stream_get_time(stream) > 200; }, 3.0));
  EXPECT_NEAR(loudest_bin(sound_spectrum()), low_bin, 1);
  EXPECT_TRUE(wait_until([this] { return sound_stream_get_time(stream) > 1200; }, 5.0));
  EXPECT_NEAR(loudest_bin(sound_spectrum()), high_bin, 1);

  const int64_t frames[] = {22050, 66150};
  std::vector<float> silent_spectra[2];
  float silent_levels[2][2];
  sound_set_paused(0, 1);
  for (int i = 0; i < 2; i++) {
    sound_stream_set_frame(stream, frames[i]);
    silent_spectra[i].assign(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE);
    sound_levels(0, &silent_levels[i][0], &silent_levels[i][1]);
  }
  sound_stream_close(stream);
  sound_close();

  sound_set_offline(1);
  ASSERT_TRUE(sound_init(32));
  stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL);
  ASSERT_NE(stream, nullptr);
  sound_stream_play(stream, 1);
  for (int i = 0; i < 2; i++) {
    sound_stream_set_frame(stream, frames[i]);
    EXPECT_EQ(std::vector<float>(sound_spectrum(), sound_spectrum() + SOUND_SPECTRUM_SIZE), silent_spectra[i]) << i;
    float left, right;
    sound_levels(0, &left, &right);
    EXPECT_EQ(left, silent_levels[i][0]) << i;
    EXPECT_EQ(right, silent_levels[i][1]) << i;
  }
  sound_fft_set_active(0);
  sound_set_offline(0);
}

}  // namespace
