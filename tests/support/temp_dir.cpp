// Temporary directories and small file helpers for tests.
// Leans on POSIX mkdtemp and nftw.
#include "support/temp_dir.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Creates a uniquely named directory under /tmp and, on destruction, walks its tree handing the
// entries to remove_entry; the two helpers move whole files as raw bytes.
int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

TempDir::TempDir() {
  char pattern[] = "/tmp/umbrafold-test-XXXXXX";
  path = mkdtemp(pattern);
}

// FTW_DEPTH visits contents before their directory, which remove can delete only once empty;
// FTW_PHYS keeps the walk from following symbolic links.
TempDir::~TempDir() { nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}
