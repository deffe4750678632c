// Replays fuzz inputs where libFuzzer is not there (other compilers): every file named on the
// command line, and every file in every directory named, goes once through the fuzz target, each
// in a child process of its own, since a loader refuses an input with a fatal error that ends the
// process. Options (arguments that start with '-', such as -runs=0) are accepted and ignored.
#include "fuzz_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Whether the input ran through or was refused; a crash, a sanitizer's report or a broken
// invariant is a fault.
bool run_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  bool passed = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == FUZZ_REFUSED);
  if (!passed) fprintf(stderr, "fault on %s (wait status %d)\n", path.c_str(), status);
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  int faults = 0;
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] == '-') continue;
    std::filesystem::path target(argv[i]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(target)) {
      for (const auto& entry : std::filesystem::directory_iterator(target))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(target);
    }
    for (const auto& file : files) {
      faults += !run_file(file);
      runs++;
    }
  }
  printf("replayed %d inputs, %d faults\n", runs, faults);
  return runs > 0 && faults == 0 ? 0 : 1;
}
