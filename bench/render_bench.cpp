// Speed of the render core's hot helpers: scratch-pool allocate/release pairs, and the table
// sine against the C library's sinf in the same run.
// Leans on Google Benchmark, core/scratch_pool.h and core/math.h.
#include "core/math.h"
#include "core/scratch_pool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_TempmallocTmpfreePair(benchmark::State& state) {
  for (auto _ : state) {
    void* block = tempmalloc(static_cast<size_t>(state.range(0)));
    benchmark::DoNotOptimize(block);
    tmpfree(block);
  }
}
BENCHMARK(BM_TempmallocTmpfreePair)->Arg(1)->Arg(4096);

// The way callers use the pool: a mark, a few arrays, one release.
void BM_ScratchMarkThreeArraysRelease(benchmark::State& state) {
  for (auto _ : state) {
    void* mark = tempmalloc(0);
    benchmark::DoNotOptimize(tempmalloc(12 * 1024));
    benchmark::DoNotOptimize(tempmalloc(4 * 1024));
    benchmark::DoNotOptimize(tempmalloc(100));
    tmpfree(mark);
  }
}
BENCHMARK(BM_ScratchMarkThreeArraysRelease);

// Arguments in full turns from -4 to 4, the range the scenes feed in.
std::vector<float> turn_arguments() {
  std::vector<float> turns(1024);
  for (size_t i = 0; i < turns.size(); i++) turns[i] = -4 + 8.0f * i / turns.size();
  return turns;
}

// Results go to an array, so the loop measures throughput rather than the latency of a sum.
void BM_TableSin(benchmark::State& state) {
  std::vector<float> turns = turn_arguments(), out(turns.size());
  table_sin(0);
  for (auto _ : state) {
    for (size_t i = 0; i < turns.size(); i++) out[i] = table_sin(turns[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(turns.size()));
}
BENCHMARK(BM_TableSin);

void BM_Sinf(benchmark::State& state) {
  std::vector<float> turns = turn_arguments(), out(turns.size());
  for (auto _ : state) {
    for (size_t i = 0; i < turns.size(); i++) out[i] = std::sin(turns[i] * 6.28318530717958647692f);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(turns.size()));
}
BENCHMARK(BM_Sinf);

}  // namespace

BENCHMARK_MAIN();
