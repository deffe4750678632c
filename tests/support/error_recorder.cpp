// Records fatal errors and warnings so tests can assert on the exact texts.
// Leans on the recorder hook of core/errors.h.
#include "support/error_recorder.h"

#include "core/errors.h"

namespace {

std::vector<RecordedError> records;

void record(int kind, const char* text, int would_exit) { records.push_back({kind, text, would_exit}); }

}  // namespace

void error_recorder_install() {
  set_error_recorder(record);
  records.clear();
}

void error_recorder_clear() { records.clear(); }

const std::vector<RecordedError>& recorded_errors() { return records; }

std::vector<std::string> recorded_texts() {
  std::vector<std::string> texts;
  for (const RecordedError& entry : records) texts.push_back(entry.text);
  return texts;
}
