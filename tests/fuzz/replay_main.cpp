// Replays fuzz inputs where libFuzzer is not there (other compilers): every file named on the
// command line, and every file in every directory named, goes once through the fuzz target.
// Options (arguments that start with '-', such as -runs=0) are accepted and ignored.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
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
      run_file(file);
      runs++;
    }
  }
  printf("replayed %d inputs\n", runs);
  return runs > 0 ? 0 : 1;
}
