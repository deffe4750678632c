// The scratch pool: marks, 16-byte alignment, the exact fit and one byte over, and a release
// above the top, with the exact fatal texts.
// Leans on core/scratch_pool.h and the error recorder.
#include "core/scratch_pool.h"

#include "support/error_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class ScratchPool : public ::testing::Test {
 protected:
  void SetUp() override {
    error_recorder_install();
    ASSERT_EQ(scratch_in_use(), 0u);
    base = tempmalloc(0);
  }
  void TearDown() override {
    tmpfree(base);
    EXPECT_EQ(scratch_in_use(), 0u);
  }
  void* base = nullptr;
};

TEST_F(ScratchPool, MarksAlignmentAndRelease) {
  EXPECT_EQ(tempmalloc(0), base);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 16, 0u);
  char* a = static_cast<char*>(tempmalloc(1));
  char* b = static_cast<char*>(tempmalloc(1));
  EXPECT_EQ(a, base);
  EXPECT_EQ(b - a, 16);
  void* inner = tempmalloc(0);
  EXPECT_EQ(static_cast<char*>(inner), b + 16);
  tempmalloc(100);
  tmpfree(inner);
  EXPECT_EQ(tempmalloc(0), inner);
  tmpfree(base);
  EXPECT_EQ(tempmalloc(0), base);
  EXPECT_TRUE(recorded_texts().empty());
}

// After one byte the aligned top is 16 bytes in, so exactly SCRATCH_POOL_SIZE - 16 bytes remain.
TEST_F(ScratchPool, ExactFitSucceedsAndOneByteMoreIsOutOfTempmalloc) {
  EXPECT_EQ(tempmalloc(SCRATCH_POOL_SIZE), base);
  EXPECT_EQ(scratch_in_use(), SCRATCH_POOL_SIZE);
  tmpfree(base);
  EXPECT_FATAL(tempmalloc(SCRATCH_POOL_SIZE + 1), "out of tempmalloc");
  tempmalloc(1);
  EXPECT_NE(tempmalloc(SCRATCH_POOL_SIZE - 16), nullptr);
  tmpfree(base);
  tempmalloc(1);
  EXPECT_FATAL(tempmalloc(SCRATCH_POOL_SIZE - 15), "out of tempmalloc");
  EXPECT_EQ(scratch_in_use(), 1u);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(ScratchPool, ReleaseAboveTheTopIsFatal) {
  char* block = static_cast<char*>(tempmalloc(64));
  tmpfree(block);
  EXPECT_FATAL(tmpfree(block + 32), "tmpfree error");
  EXPECT_EQ(scratch_in_use(), 0u);
}

}  // namespace
