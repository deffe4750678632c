// GL suites over every kind of context: a fixture base that tells the kind a test runs on, and
// the one line that runs a suite's TEST_P tests on each kind, named after it.
// Leans on GoogleTest and platform/video.h's kinds.
#pragma once

#include "platform/video.h"

#include <gtest/gtest.h>

#include <string>

// A fixture deriving from GlKindTest opens its context with context_kind(). Its TEST_F tests run
// on the compatibility context, where the driver's own fixed-function pipeline and state are there
// to compare the layer with; its TEST_P tests run on each kind after one line in their file:
//   INSTANTIATE_GL_KINDS(SuiteFixture);
struct GlKindTest : testing::TestWithParam<int> {
  // The kind the running test asked for: its parameter, or GL_CONTEXT_COMPAT under TEST_F.
  static int context_kind();
};

// "compat", "core" or "es": the kind in the test's name, as the command line names it.
std::string gl_kind_test_name(const testing::TestParamInfo<int>& info);

#define INSTANTIATE_GL_KINDS(fixture)                                                                            \
  INSTANTIATE_TEST_SUITE_P(Kinds, fixture, testing::Values(GL_CONTEXT_COMPAT, GL_CONTEXT_CORE, GL_CONTEXT_ES), \
                           gl_kind_test_name)
