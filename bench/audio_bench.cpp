// Speed and memory of the music layer on a 4:41 track: the real data/melodi3.ogg when it exists,
// else a generated one. Run with SDL_AUDIODRIVER=dummy on a quiet machine: the dummy device is
// paced by sleeps, so on a busy one its own hand-overs stray from a straight line and the clock
// follows them.
#include "audio/music.h"
#include "audio/spectrum.h"
#include "core/errors.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "support/ogg_fixture.h"

#include <benchmark/benchmark.h>

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double TRACK_SECONDS = 281.0;
constexpr int FRAMES_PER_VIDEO_FRAME = 735;  // 60 pictures a second

void quiet_errors(int, const char* text) { fprintf(stderr, "error: %s\n", text); }

std::string read_bytes(const char* path) {
  std::string bytes;
  FILE* file = fopen(path, "rb");
  if (!file) return bytes;
  char chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  fclose(file);
  return bytes;
}

// A stand-in with a changing spectrum: a chord that moves every half second, over faint noise.
std::string generated_track() {
  std::vector<int16_t> samples(static_cast<size_t>(TRACK_SECONDS * 44100) * 2);
  unsigned noise = 1;
  for (size_t i = 0; i < samples.size() / 2; i++) {
    double t = i / 44100.0;
    double root = 110.0 * std::pow(2.0, static_cast<int>(t * 2) % 12 / 12.0);
    double value = 0.2 * std::sin(2 * M_PI * root * t) + 0.15 * std::sin(2 * M_PI * root * 1.5 * t);
    noise = noise * 1664525u + 1013904223u;
    value += 0.05 * ((noise >> 16) / 32768.0 - 1.0);
    samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(value * 32767);
  }
  return encode_ogg(samples, 2, 44100);
}

const std::string& track_path() {
  static std::string path = [] {
    std::string real = UMBRAFOLD_SOURCE_DIR "/data/melodi3.ogg";
    if (!read_bytes(real.c_str()).empty()) return real;
    std::string made = "/tmp/umbrafold-bench-track.ogg";
    std::string bytes = generated_track();
    FILE* file = fopen(made.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return made;
  }();
  return path;
}

long resident_kb() {
  FILE* status = fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  while (status && fgets(line, sizeof line, status))
    if (strncmp(line, "VmRSS:", 6) == 0) kb = atol(line + 6);
  if (status) fclose(status);
  return kb;
}

void BM_SpectrumUpdate(benchmark::State& state) {
  sound_set_offline(1);
  music_open(track_path().c_str(), 130.0f, 0, 0, nullptr);
  int64_t frames = sound_stream_frame_count(music_sound_stream());
  int64_t frame = frames / 3;
  for (auto _ : state) {
    frame = frame + FRAMES_PER_VIDEO_FRAME < frames ? frame + FRAMES_PER_VIDEO_FRAME : frames / 3;
    sound_stream_set_frame(music_sound_stream(), frame);
    Bands bands = spectrum_update();
    benchmark::DoNotOptimize(bands.level[0]);
  }
  music_close();
}
BENCHMARK(BM_SpectrumUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Reference for the same run: the bare 1024-point real transform.
void BM_KissFft1024(benchmark::State& state) {
  kiss_fftr_cfg config = kiss_fftr_alloc(SOUND_FFT_SIZE, 0, nullptr, nullptr);
  std::vector<float> input(SOUND_FFT_SIZE);
  for (int i = 0; i < SOUND_FFT_SIZE; i++) input[i] = std::sin(i * 0.3f);
  std::vector<kiss_fft_cpx> output(SOUND_FFT_SIZE / 2 + 1);
  for (auto _ : state) {
    kiss_fftr(config, input.data(), output.data());
    benchmark::DoNotOptimize(output[3].r);
  }
  kiss_fftr_free(config);
}
BENCHMARK(BM_KissFft1024)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeWholeTrack(benchmark::State& state) {
  std::string bytes = read_bytes(track_path().c_str());
  double seconds = 0;
  long grown_kb = 0;
  for (auto _ : state) {
    long before = resident_kb();
    SoundStream* stream = sound_stream_open(bytes.data(), static_cast<int>(bytes.size()), SOUND_STREAM_NORMAL);
    grown_kb = resident_kb() - before;
    seconds = sound_stream_frame_count(stream) / 44100.0;
    state.counters["decoded_MB"] = sound_stream_frame_count(stream) * 4 / 1e6;
    sound_stream_close(stream);
  }
  state.counters["track_s"] = seconds;
  state.counters["rss_growth_MB"] = grown_kb / 1e3;
  state.counters["x_real_time"] = benchmark::Counter(seconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeWholeTrack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// From the call until the stream plays: start-up of the layer, reading the file, decoding, play.
void BM_OpenToPlaying(benchmark::State& state) {
  sound_set_offline(0);
  for (auto _ : state) {
    music_open(track_path().c_str(), 130.0f, 0, 0, nullptr);
    state.PauseTiming();
    music_close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToPlaying)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

struct Fit {
  double rms_ms;
  double max_ms;
};

// Least-squares line through (wall ms, clock ms) and the deviations from it.
Fit straight_line_fit(const std::vector<double>& wall, const std::vector<double>& clock) {
  double n = static_cast<double>(wall.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < wall.size(); i++) {
    sx += wall[i];
    sy += clock[i];
    sxx += wall[i] * wall[i];
    sxy += wall[i] * clock[i];
  }
  double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  double offset = (sy - slope * sx) / n;
  Fit fit = {0, 0};
  for (size_t i = 0; i < wall.size(); i++) {
    double deviation = std::fabs(clock[i] - (slope * wall[i] + offset));
    fit.rms_ms += deviation * deviation;
    fit.max_ms = std::max(fit.max_ms, deviation);
  }
  fit.rms_ms = std::sqrt(fit.rms_ms / n);
  return fit;
}

// Samples the playing position every millisecond for 3 s (after a settling half second).
void BM_ClockSmoothness(benchmark::State& state) {
  sound_set_offline(0);
  music_open(track_path().c_str(), 130.0f, 0, 0, nullptr);
  Fit fit = {0, 0};
  for (auto _ : state) {
    sleep_ms(500);
    std::vector<double> wall, clock;
    double start = clock_ms();
    while (clock_ms() - start < 3000) {
      double before = clock_ms();
      double position = sound_stream_get_frame(music_sound_stream()) * 1000.0 / SOUND_RATE;
      double after = clock_ms();
      // A reading during which this thread lost the processor has no single wall time.
      if (after - before < 0.1) {
        wall.push_back(0.5 * (before + after));
        clock.push_back(position);
      }
      sleep_ms(1);
    }
    state.counters["samples"] = static_cast<double>(wall.size());
    // What the playing track holds decoded: its window, not the whole track.
    state.counters["held_MB"] = sound_stream_resident_bytes(music_sound_stream()) / 1e6;
    fit = straight_line_fit(wall, clock);
  }
  music_close();
  state.counters["rms_ms"] = fit.rms_ms;
  state.counters["max_ms"] = fit.max_ms;
}
// Five windows: a stall of the whole machine in one of them shows in the median, not the best.
BENCHMARK(BM_ClockSmoothness)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  set_error_recorder(quiet_errors);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
