// Records fatal errors and warnings so tests can assert on the exact texts.
// Leans on the recorder hook of core/errors.h.
#include "support/error_recorder.h"

#include "core/errors.h"

#include <unistd.h>

#include <cstdio>

namespace {

std::vector<RecordedError> records;

// A fatal error's text goes to stderr as the box's would, for the death test to read; the child
// then leaves at once.
void record(int kind, const char* text) {
  records.push_back({kind, text});
  if (kind != ERROR_FATAL) return;
  fprintf(stderr, "%s: %s\n", WINDOW_CAPTION, text);
  _exit(1);
}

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

std::string fatal_line(const std::string& text) {
  std::string pattern;
  for (char c : std::string(WINDOW_CAPTION) + ": " + text + "\n") {
    if (std::string("\\.[](){}*+?|^$").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}
