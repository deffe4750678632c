// The core-sharing layer: every part of a job runs once, with its own index and the same count,
// and the call returns only after all of them have finished their work; the helpers' threads are
// the same from call to call.
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

struct Record {
  std::atomic<int> runs[PARALLEL_MAX];
  std::atomic<int> parts_seen[PARALLEL_MAX];
  std::atomic<int> finished;
  std::atomic<pid_t> thread[PARALLEL_MAX];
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

// Part 0 runs on the caller and the others on threads that live for the run: many calls in a row
// (a frame's worth each) all complete, and every part keeps its thread. The kernel numbers new
// threads afresh, so threads started per call would show new numbers.
TEST(Parallel, TheHelpersAreOnePoolForTheRun) {
  int parts = parallel_parts();
  pid_t first[PARALLEL_MAX] = {};
  for (int round = 0; round < 200; round++) {
    Record record = {};
    run_on_all_cores([](int part, int, void* context) {
      Record* record = static_cast<Record*>(context);
      record->thread[part] = gettid();
      record->finished++;
    }, &record);
    ASSERT_EQ(record.finished.load(), parts) << "round " << round;
    if (round == 0) {
      for (int part = 0; part < parts; part++) first[part] = record.thread[part];
      continue;
    }
    EXPECT_EQ(record.thread[0].load(), gettid());
    for (int part = 1; part < parts; part++) {
      EXPECT_NE(record.thread[part].load(), gettid()) << "part " << part;
      EXPECT_EQ(record.thread[part].load(), first[part]) << "part " << part << ", round " << round;
    }
  }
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
