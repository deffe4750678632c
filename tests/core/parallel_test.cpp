// The core-sharing layer: every part of a job runs once, with its own index and the same count,
// and the call returns only after all of them have finished their work.
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Record {
  std::atomic<int> runs[PARALLEL_MAX];
  std::atomic<int> parts_seen[PARALLEL_MAX];
  std::atomic<int> finished;
};

void record_part(int part, int parts, void* context) {
  Record* record = static_cast<Record*>(context);
  // The helpers' parts take longer than the caller's, so a call that did not wait for them would
  // return with parts unfinished.
  if (part > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  record->runs[part]++;
  record->parts_seen[part] = parts;
  record->finished++;
}

TEST(Parallel, EveryPartRunsOnceAndTheCallWaitsForAll) {
  int parts = parallel_parts();
  ASSERT_GE(parts, 1);
  ASSERT_LE(parts, PARALLEL_MAX);
  for (int round = 0; round < 3; round++) {
    Record record = {};
    run_on_all_cores(record_part, &record);
    EXPECT_EQ(record.finished.load(), parts);
    for (int part = 0; part < parts; part++) {
      EXPECT_EQ(record.runs[part].load(), 1) << "part " << part;
      EXPECT_EQ(record.parts_seen[part].load(), parts) << "part " << part;
    }
  }
}

}  // namespace
