// Input files for path-based loaders and the error recorder of fuzz targets.
// Leans on core/errors.h, POSIX mkdtemp and the C library.
#include "fuzz_support.h"

#include "core/errors.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

std::string directory;
// File name -> path; map nodes never move, so the returned texts stay valid.
std::map<std::string, std::string> inputs;

void remove_inputs() {
  for (const auto& input : inputs) unlink(input.second.c_str());
  rmdir(directory.c_str());
}

void make_directory() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/umbrafold-fuzz-XXXXXX";
  fuzz_require(mkdtemp(&pattern[0]) != nullptr, "cannot make a temporary directory");
  directory = pattern;
  atexit(remove_inputs);
}

// Made before any input runs, by the process that removes it at its exit: inputs replayed in
// child processes leave through _exit and never remove it.
const bool directory_made = (make_directory(), true);

// A refusal is the loader's fatal error: its text, and the end of the input's run.
void refuse(int kind, const char* text) {
  if (kind != ERROR_FATAL) return;
  fprintf(stderr, "%s: %s\n", WINDOW_CAPTION, text);
  _exit(FUZZ_REFUSED);
}

}  // namespace

const char* fuzz_input_file(const char* name, const uint8_t* data, size_t size) {
  std::string& path = inputs[name];
  if (path.empty()) path = directory + "/" + name;
  FILE* file = fopen(path.c_str(), "wb");
  fuzz_require(file != nullptr, "cannot write the input file");
  fuzz_require(size == 0 || fwrite(data, 1, size, file) == size, "short write of the input file");
  fclose(file);
  return path.c_str();
}

void fuzz_quiet_errors() { set_error_recorder(refuse); }

void fuzz_require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "fuzz invariant broken: %s\n", what);
  abort();
}
