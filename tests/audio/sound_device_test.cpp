// The sound layer playing through SDL's audio thread: the end callback of a normal stream, the wrap
// of a loop stream, a clock that never runs backwards, pause, and the very samples handed to the
// device (the disk driver writes them to a file).
#include "platform/sound.h"
#include "support/ogg_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
  sleep_for_ms(100);
  sound_set_paused(0, 1);
  int held = sound_stream_get_time(stream);
  sleep_for_ms(100);
  EXPECT_EQ(sound_stream_get_time(stream), held);
  sound_stream_set_time(stream, 1500);
  EXPECT_EQ(sound_stream_get_time(stream), 1500);
  sound_set_paused(0, 0);
  EXPECT_TRUE(wait_until([this] { return sound_stream_get_time(stream) > 1550; }, 3.0));
  sound_stream_set_time(stream, 200);
  int after_seek = sound_stream_get_time(stream);
  EXPECT_GE(after_seek, 200);
  EXPECT_LT(after_seek, 260);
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

// While a device plays, open returns after the first second and decoding goes on behind it; a
// seek far ahead, the spectrum there and the whole track must still be exactly those of a stream
// decoded whole, and closing in the middle of decoding must not wait for it or leak.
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

}  // namespace
