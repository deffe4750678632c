// Test seam for fatal errors and warnings: records texts instead of showing boxes or exiting.
// Leans on core/errors.h; install it in a test's SetUp (or once per program) and read the records.
#pragma once

#include <string>
#include <vector>

struct RecordedError {
  int kind;  // ERROR_FATAL or ERROR_WARNING
  std::string text;
  int would_exit;
};

void error_recorder_install();
void error_recorder_clear();
const std::vector<RecordedError>& recorded_errors();
// Texts of the recorded entries, in order, for compact assertions.
std::vector<std::string> recorded_texts();
