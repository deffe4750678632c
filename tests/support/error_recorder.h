// Test seam for fatal errors and warnings: records texts instead of showing boxes. A fatal error
// still ends the process (its text on stderr), so tests meet it in a death test: EXPECT_FATAL.
// Leans on core/errors.h; install it in a test's SetUp (or once per program) and read the records.
#pragma once

#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct RecordedError {
  int kind;  // ERROR_FATAL or ERROR_WARNING
  std::string text;
};

void error_recorder_install();
void error_recorder_clear();
const std::vector<RecordedError>& recorded_errors();
// Texts of the recorded entries, in order, for compact assertions.
std::vector<std::string> recorded_texts();
// The pattern that finds the fatal error's line with this exact text on stderr.
std::string fatal_line(const std::string& text);

// The statement ends the process through a fatal error with this text (in a forked child,
// which leaves at once, without exit handlers, so a GL driver's missing threads are never waited on).
#define EXPECT_FATAL(statement, text) EXPECT_EXIT(statement, testing::ExitedWithCode(1), fatal_line(text))
