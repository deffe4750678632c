// Whole-file readers for content: measured by seeking to the end, read in one go.
// Leans on the C library's stdio and on app/errors.h for the fixed failure texts.
#include "app/files.h"

#include "app/errors.h"

#include <cstdlib>

int last_file_size = 0;

namespace {

long measure(FILE* file) {
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  fseek(file, 0, SEEK_SET);
  return size < 0 ? 0 : size;
}

// A zero-byte file still gets a real (empty) buffer, so callers can tell it from a failure.
char* read_all(FILE* file, long* size_out) {
  long size = measure(file);
  char* buffer = static_cast<char*>(malloc(size > 0 ? size : 1));
  long got = size > 0 ? static_cast<long>(fread(buffer, 1, size, file)) : 0;
  *size_out = got;
  return buffer;
}

}  // namespace

FILE* open_file(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) fatal_errorf("error opening file: %s", path);
  return file;
}

char* load_file(const char* path) {
  FILE* file = open_file(path);
  if (!file) return nullptr;
  long size = 0;
  char* buffer = read_all(file, &size);
  fclose(file);
  return buffer;
}

int file_size(const char* path) {
  FILE* file = open_file(path);
  if (!file) return 0;
  long size = measure(file);
  fclose(file);
  return static_cast<int>(size);
}

char* load_file_sized(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) {
    fatal_errorf("Couldn't find file %s", path);
    return static_cast<char*>(calloc(1, 1));
  }
  long size = 0;
  char* buffer = read_all(file, &size);
  fclose(file);
  last_file_size = static_cast<int>(size);
  return buffer;
}
