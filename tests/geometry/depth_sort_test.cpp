// The depth-key radix sort against std::stable_sort on the same pairs, and its refusal of more
// entries than the buffer holds.
// Leans on geometry/depth_sort.h and the error recorder.
#include "geometry/depth_sort.h"

#include "core/errors.h"
#include "support/error_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Numeric order with -0.0 before +0.0, as the sort promises; ties keep their incoming order.
bool key_before(const DepthKey& a, const DepthKey& b) {
  // -0.0 and +0.0 compare equal, so they fall through to the sign test below.
  if (a.key != b.key) return a.key < b.key;
  // Equal keys of equal sign give false both ways round, which is what lets stable_sort treat them
  // as ties. For 0, -0, 0, -0, 1, -1, -0 the expected indices are 5, 1, 3, 6, 0, 2, 4.
  return std::signbit(a.key) && !std::signbit(b.key);
}

// Fills the shared depth_keys buffer from its start, so the keys must not outnumber its capacity.
// Each entry's index is its incoming position, which makes the order of equal keys visible after
// the sort.
void expect_matches_stable_sort(const std::vector<float>& keys) {
  std::vector<DepthKey> expected;
  for (size_t i = 0; i < keys.size(); i++) {
    depth_keys[i] = {keys[i], (int)i};
    expected.push_back({keys[i], (int)i});
  }
  std::stable_sort(expected.begin(), expected.end(), key_before);
  sort_depth_keys((int)keys.size());
  for (size_t i = 0; i < keys.size(); i++) {
    // Keys are compared as bits because == would accept -0.0 in place of +0.0.
    uint32_t got_bits, want_bits;
    memcpy(&got_bits, &depth_keys[i].key, 4);
    memcpy(&want_bits, &expected[i].key, 4);
    ASSERT_EQ(got_bits, want_bits) << "entry " << i;
    // With the keys already equal, a different index here means that ties changed their order.
    ASSERT_EQ(depth_keys[i].index, expected[i].index) << "entry " << i;
  }
}

// The seed is fixed by the caller, so a failing case comes back with the same keys on the next
// run.
std::vector<float> random_keys(int count, float low, float high, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> distribution(low, high);
  std::vector<float> keys;
  for (int i = 0; i < count; i++) keys.push_back(distribution(generator));
  return keys;
}

struct SortCase {
  const char* name;
  std::vector<float> keys;
};

TEST(DepthSort, OrdersLikeStableSort) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> few_values;
  // Only the seven values -3 to 3 occur, each over 700 times, so nearly every comparison is a tie
  // and stability carries the test.
  for (int i = 0; i < 5000; i++) few_values.push_back((float)(i % 7) - 3.0f);
  std::vector<float> descending;
  // Runs from 1000 down to -499.5 and passes zero at entry 2000, so the reversed input covers both
  // signs.
  for (int i = 0; i < 3000; i++) descending.push_back(1000.0f - i * 0.5f);
  const SortCase cases[] = {
      {"random", random_keys(32768, -50.0f, 50.0f, 1)},
      {"all equal", std::vector<float>(4000, 2.5f)},
      {"negative and positive", {3.0f, -1.0f, 0.5f, -7.25f, 1e-30f, -1e-30f, 1e30f, -1e30f}},
      {"signed zeros", {0.0f, -0.0f, 0.0f, -0.0f, 1.0f, -1.0f, -0.0f}},
      {"infinities", {inf, 1.0f, -inf, 0.0f, -inf, inf, -5.0f}},
      {"ties among many", few_values},
      {"descending", descending},
      {"single", {4.0f}},
      {"empty", {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_matches_stable_sort(c.keys);
  }
}

TEST(DepthSort, NegativeZeroSortsBeforePositiveZero) {
  // The indices are in the opposite order to the expected result, so a sort that took the two
  // zeros for equal would leave 0 first and fail.
  depth_keys[0] = {0.0f, 0};
  depth_keys[1] = {-0.0f, 1};
  sort_depth_keys(2);
  EXPECT_EQ(depth_keys[0].index, 1);
  EXPECT_EQ(depth_keys[1].index, 0);
}

TEST(DepthSort, RefusesMoreEntriesThanTheBuffer) {
  error_recorder_install();
  // One entry over the capacity is the smallest count that must be refused.
  EXPECT_FATAL(sort_depth_keys(DEPTH_KEY_CAPACITY + 1), "dumbass");
  // A count exactly equal to the capacity fits and must record no error.
  check_depth_keys_fit(DEPTH_KEY_CAPACITY);
  EXPECT_TRUE(recorded_texts().empty());
  // Takes the recorder off again so that it does not outlast this test.
  set_error_recorder(nullptr);
}

}  // namespace
