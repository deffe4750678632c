// CPU work of the scenes per frame, apart from GL drawing: the IFS points of the fractal cloud, the
// sprite shell, the Voronoi cells and their cones' reach, the box field and the burst's streaks and
// spikes.
// Leans on the scenes' update functions (demo/scene_*.h) and the scratch blocks of demo/content.h.
#include "audio/spectrum.h"
#include "core/math.h"
#include "demo/cell_reach.h"
#include "demo/content.h"
#include "demo/scene_boxes.h"
#include "demo/scene_burst.h"
#include "demo/scene_eye.h"
#include "demo/scene_fractal.h"
#include "demo/scene_sphere.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

typedef void (*ReachFunction)(const float* positions, int count, const CellView* view, SectorMemory* memory,
                              float* reach, float* rims);

// Times sweep through each scene's window so the easing and burst terms are exercised.
float sweep(float start, float length, int step) { return start + length * (float)(step % 97) / 97.0f; }

constexpr Bands MUSIC_BANDS = {{18.0f, 3.0f, 2.5f, 4.0f}};

// Target: 1 ms per frame.
void ifs_points(benchmark::State& state) {
  std::vector<float> points(FRACTAL_POINTS * 3), sizes(FRACTAL_POINTS);
  scratch_big = points.data();
  scratch_small = sizes.data();
  int step = 0;
  for (auto _ : state) {
    ifs_update(6.0f * sweep(0.0f, 5.0f, step++));
    benchmark::DoNotOptimize(points[step % FRACTAL_POINTS]);
  }
}
BENCHMARK(ifs_points)->Unit(benchmark::kMillisecond);

// Target: 0.5 ms per frame for 8192 sprites.
void shell_sprites(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    update_shell(sweep(0.0f, 8.0f, step++), MUSIC_BANDS);
    benchmark::DoNotOptimize(shell_positions()[0]);
  }
}
BENCHMARK(shell_sprites)->Unit(benchmark::kMillisecond);

// Target: 0.3 ms per frame for 2000 cells.
void voronoi_cells(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    update_cells(sweep(0.0f, 10.0f, step++), MUSIC_BANDS);
    benchmark::DoNotOptimize(cell_positions()[3]);
  }
}
BENCHMARK(voronoi_cells)->Unit(benchmark::kMillisecond);

// How far each of the 2000 cones must reach, in the 1920x1080 view of the iris turning and, early
// on, zoomed in, frame after frame of a 60 Hz display (about 0.00225 patterns apart): the exact
// bound (software rasterizers) and the quick one (GPUs), which keeps its neighbour lists.
void reach_in_view(benchmark::State& state, ReachFunction bound) {
  std::vector<float> reach(CELL_COUNT);
  std::vector<float> rims(CELL_COUNT * CONE_RIM);
  SectorMemory memory = {};
  int step = 0;
  for (auto _ : state) {
    float t = 0.00225f * (float)(step++ % 4444);
    update_cells(t, MUSIC_BANDS);
    float scale = 960.0f * eye_zoom(t), angle = 30.0f * t * 0.017453292f;
    CellView view = {{scale * std::cos(angle), -scale * std::sin(angle), scale * std::sin(angle), scale * std::cos(angle)},
                     {960.0f, 540.0f},
                     {0.0f, 0.0f, 1920.0f, 1080.0f}};
    bound(cell_positions(), CELL_COUNT, &view, &memory, reach.data(), rims.data());
    benchmark::DoNotOptimize(rims[1]);
  }
}

void exact_reach(const float* positions, int count, const CellView* view, SectorMemory*, float* reach, float* rims) {
  cell_reach(positions, count, view, reach, rims);
}

void voronoi_reach(benchmark::State& state) { reach_in_view(state, exact_reach); }
BENCHMARK(voronoi_reach)->Unit(benchmark::kMillisecond);

// Target: 0.3 ms per frame.
void voronoi_reach_by_sectors(benchmark::State& state) { reach_in_view(state, cell_reach_by_sectors); }
BENCHMARK(voronoi_reach_by_sectors)->Unit(benchmark::kMillisecond);

// Target: 0.3 ms per frame for 5000 boxes.
void box_field(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    update_boxes(sweep(0.1f, 8.65f, step++));
    benchmark::DoNotOptimize(box_centres()[0]);
  }
}
BENCHMARK(box_field)->Unit(benchmark::kMillisecond);

void burst_streaks_and_spikes(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    float t = sweep(0.0f, 10.0f, step++);
    update_streaks(t);
    burst_camera(t);
    update_spikes(t);
    benchmark::DoNotOptimize(spike_sizes()[0]);
  }
}
BENCHMARK(burst_streaks_and_spikes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
