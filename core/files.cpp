// Whole-file readers for content: measured once from the open file, read in one go, checked.
// Leans on the C library's stdio, POSIX fstat and on core/errors.h for the fixed failure texts.
#include "core/files.h"

#include "core/errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

int last_file_size = 0;

namespace {

// The size of the file this handle reads; -1 for what is not a regular file (a directory, a pipe),
// with the reason in *reason.
long measure(FILE* file, const char** reason) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) {
    *reason = strerror(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = S_ISDIR(info.st_mode) ? strerror(EISDIR) : "not a regular file";
    return -1;
  }
  return static_cast<long>(info.st_size);
}

// The whole file, measured from the same open handle it is read from, so a file that changes on
// disk meanwhile can never be read past its buffer; a read that comes up short is an error, never
// a buffer with an unset tail. A zero-byte file still gets a real (empty) buffer. A failure is
// fatal and gives the system's reason.
char* read_all(FILE* file, const char* path, long* size_out) {
  const char* reason = nullptr;
  long size = measure(file, &reason);
  char* buffer = nullptr;
  if (size >= 0) {
    buffer = static_cast<char*>(malloc(size > 0 ? size : 1));
    if (!buffer) reason = strerror(ENOMEM);
    else if (size > 0 && fread(buffer, 1, size, file) != static_cast<size_t>(size))
      reason = ferror(file) ? strerror(errno) : "the file ended before its stated size";
  }
  if (reason) fatal_errorf("error reading file: %s (%s)", path, reason);
  *size_out = size;
  return buffer;
}

}  // namespace

FILE* open_file(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) fatal_errorf("error opening file: %s (%s)", path, strerror(errno));
  return file;
}

char* load_file_measured(const char* path, long* size) {
  *size = 0;
  FILE* file = open_file(path);
  char* buffer = read_all(file, path, size);
  fclose(file);
  return buffer;
}

char* load_file(const char* path) {
  long size = 0;
  return load_file_measured(path, &size);
}

int file_size(const char* path) {
  FILE* file = open_file(path);
  const char* reason = nullptr;
  long size = measure(file, &reason);
  fclose(file);
  return static_cast<int>(size < 0 ? 0 : size);
}

char* load_file_sized(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) fatal_errorf("Couldn't find file %s (%s)", path, strerror(errno));
  long size = 0;
  char* buffer = read_all(file, path, &size);
  fclose(file);
  last_file_size = static_cast<int>(size);
  return buffer;
}
