// A private temporary directory per test, removed with everything in it afterwards.
// Leans on POSIX mkdtemp and nftw.
#pragma once

#include <string>

struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// Writes bytes to a file; returns false on failure.
bool write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
