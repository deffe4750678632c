// Whole-file readers for the content files; a file that cannot be opened is a fatal error whose
// text ends with the system's reason: "error opening file: data/iris3.jpg (Permission denied)".
// Leans on core/errors.h; buffers come from malloc and belong to the caller (free them).
#pragma once

#include <cstdio>

// Byte size of the last file read by load_file_sized.
extern int last_file_size;

// The whole file in a buffer of exactly its size (no terminator). A file that is not a regular
// file or reads short is the fatal error "error reading file: %s (reason)".
char* load_file(const char* path);
// As load_file, with the size of what was read.
char* load_file_measured(const char* path, long* size);
// The file opened for binary reading.
FILE* open_file(const char* path);
// Size in bytes; 0 for what is not a regular file.
int file_size(const char* path);
// As load_file, recording the size in last_file_size; a file that cannot be opened is the fatal
// error "Couldn't find file %s (reason)".
char* load_file_sized(const char* path);
