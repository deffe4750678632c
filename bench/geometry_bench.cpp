// CPU costs of the geometry module: the depth-key radix sort against std::stable_sort, the CPU side
// of a 32,768-sprite particle call, and box batches of 5,000 boxes in slices of 128.
// Leans on geometry/depth_sort.h, geometry/particles.h, geometry/boxes.h and the scratch pool.
#include "core/scratch_pool.h"
#include "geometry/boxes.h"
#include "geometry/depth_sort.h"
#include "geometry/particles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int SORT_KEYS = 32768;
constexpr int SPRITES = 32768;
constexpr int BOXES = 5000;
constexpr int BOX_SLICE = 128;

std::vector<DepthKey> random_pairs(int count) {
  std::mt19937 generator(11);
  std::uniform_real_distribution<float> distribution(-100.0f, 100.0f);
  std::vector<DepthKey> pairs(count);
  for (int i = 0; i < count; i++) pairs[i] = {distribution(generator), i};
  return pairs;
}

bool key_before(const DepthKey& a, const DepthKey& b) { return a.key < b.key; }

// The two sorts must agree entry for entry before their times mean anything.
void check_same_order(const std::vector<DepthKey>& pairs) {
  std::vector<DepthKey> expected = pairs;
  std::stable_sort(expected.begin(), expected.end(), key_before);
  memcpy(depth_keys, pairs.data(), sizeof(DepthKey) * pairs.size());
  sort_depth_keys((int)pairs.size());
  for (size_t i = 0; i < pairs.size(); i++) {
    if (depth_keys[i].index != expected[i].index) {
      fprintf(stderr, "radix sort differs from std::stable_sort at %zu\n", i);
      exit(1);
    }
  }
}

void radix_sort(benchmark::State& state) {
  std::vector<DepthKey> pairs = random_pairs(SORT_KEYS);
  check_same_order(pairs);
  for (auto _ : state) {
    memcpy(depth_keys, pairs.data(), sizeof(DepthKey) * pairs.size());
    sort_depth_keys(SORT_KEYS);
    benchmark::DoNotOptimize(depth_keys[0]);
  }
}
BENCHMARK(radix_sort);

void std_stable_sort(benchmark::State& state) {
  std::vector<DepthKey> pairs = random_pairs(SORT_KEYS);
  std::vector<DepthKey> work(pairs.size());
  for (auto _ : state) {
    memcpy(work.data(), pairs.data(), sizeof(DepthKey) * pairs.size());
    std::stable_sort(work.begin(), work.end(), key_before);
    benchmark::DoNotOptimize(work[0]);
  }
}
BENCHMARK(std_stable_sort);

struct SpriteScene {
  std::vector<float> positions, rotations, sizes, colours;
};

SpriteScene sprite_scene() {
  std::mt19937 generator(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  SpriteScene scene;
  for (int i = 0; i < SPRITES; i++) {
    scene.positions.insert(scene.positions.end(), {2 * unit(generator) - 1, 2 * unit(generator) - 1,
                                                   2 * unit(generator) - 1});
    scene.rotations.push_back(unit(generator));
    scene.sizes.push_back(0.5f + unit(generator));
    scene.colours.insert(scene.colours.end(), {unit(generator), unit(generator), unit(generator), 1});
  }
  return scene;
}

// Everything draw_particles computes before and between its GL calls: keys, sort, selection and
// every batch's quads built into scratch.
void particle_cpu_side(benchmark::State& state) {
  SpriteScene scene = sprite_scene();
  ParticleArrays particles = {scene.positions.data(), nullptr, scene.rotations.data(), scene.sizes.data(),
                              scene.colours.data(), SPRITES};
  Camera camera = {};
  camera.eye = {0, 0, -3};
  SpriteStyle style = {{1, 0, 0}, {0, 1, 0}, 0.01f, 1.0f, PF_SORT | PF_ROTATE};
  int chosen_total = 0;
  for (auto _ : state) {
    void* mark = tempmalloc(0);
    int* chosen = (int*)tempmalloc(sizeof(int) * SPRITES);
    int n = choose_particles(&particles, &camera, style.flags, chosen);
    for (int first = 0; first < n; first += PARTICLE_BATCH) {
      int batch = sprite_batch(n, first);
      void* batch_mark = tempmalloc(0);
      float* vertices = (float*)tempmalloc(sizeof(float) * 12 * batch);
      float* colours = (float*)tempmalloc(sizeof(float) * 16 * batch);
      build_particle_quads(&particles, chosen + first, batch, &style, vertices, colours);
      benchmark::DoNotOptimize(vertices[0]);
      tmpfree(batch_mark);
    }
    chosen_total = n;
    tmpfree(mark);
  }
  state.counters["chosen"] = chosen_total;
}
BENCHMARK(particle_cpu_side)->Unit(benchmark::kMillisecond);

std::vector<float> box_values(float low, float high) {
  std::mt19937 generator(9);
  std::uniform_real_distribution<float> distribution(low, high);
  std::vector<float> values(3 * BOXES);
  for (float& v : values) v = distribution(generator);
  return values;
}

// One frame of the box field: 5,000 boxes built slice by slice, as the scene calls draw_boxes.
void box_frame(benchmark::State& state) {
  std::vector<float> centres = box_values(-50, 50), halves = box_values(0.1f, 2);
  for (auto _ : state) {
    for (int start = 0; start < BOXES; start += BOX_SLICE) {
      int count = std::min(BOX_SLICE, BOXES - start);
      void* mark = tempmalloc(0);
      float* vertices = (float*)tempmalloc(sizeof(float) * 3 * BOX_VERTICES * count);
      build_box_vertices(&centres[3 * start], &halves[3 * start], count, vertices);
      benchmark::DoNotOptimize(vertices[0]);
      tmpfree(mark);
    }
  }
}
BENCHMARK(box_frame)->Unit(benchmark::kMillisecond);

void oriented_box_frame(benchmark::State& state) {
  std::vector<float> bases = box_values(-50, 50), sizes = box_values(0.1f, 2);
  for (auto _ : state) {
    for (int start = 0; start < BOXES; start += BOX_SLICE) {
      int count = std::min(BOX_SLICE, BOXES - start);
      void* mark = tempmalloc(0);
      float* vertices = (float*)tempmalloc(sizeof(float) * 3 * BOX_VERTICES * count);
      build_oriented_box_vertices(&bases[3 * start], &bases[3 * start], count, &sizes[3 * start], vertices);
      benchmark::DoNotOptimize(vertices[0]);
      tmpfree(mark);
    }
  }
}
BENCHMARK(oriented_box_frame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
