// Input files for path-based loaders and an error recorder for fuzz targets.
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
int errors_reported = 0;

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

void count_error(int, const char*, int) { errors_reported++; }

}  // namespace

const char* fuzz_input_file(const char* name, const uint8_t* data, size_t size) {
  if (directory.empty()) make_directory();
  std::string& path = inputs[name];
  if (path.empty()) path = directory + "/" + name;
  FILE* file = fopen(path.c_str(), "wb");
  fuzz_require(file != nullptr, "cannot write the input file");
  fuzz_require(size == 0 || fwrite(data, 1, size, file) == size, "short write of the input file");
  fclose(file);
  return path.c_str();
}

void fuzz_count_errors() { set_error_recorder(count_error); }

int fuzz_errors_reported() { return errors_reported; }

void fuzz_reset_errors() { errors_reported = 0; }

void fuzz_require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "fuzz invariant broken: %s\n", what);
  abort();
}
