// Whole-file readers for the content files; a file that cannot be opened is a fatal error whose
// text ends with the system's reason: "error opening file: data/iris3.jpg (Permission denied)".
// Leans on core/errors.h; buffers come from malloc and belong to the caller (free them).
#pragma once

#include <cstdio>

// Byte size of the last file read by load_file_sized.
extern int last_file_size;

// The whole file in a buffer of exactly its size (no terminator); null after a reported failure.
// A file that is not a regular file or reads short is "error reading file: %s (reason)".
char* load_file(const char* path);
// As load_file, with the size of what was read (0 after a failure).
char* load_file_measured(const char* path, long* size);
// The file opened for binary reading; null after a reported failure.
FILE* open_file(const char* path);
// Size in bytes; 0 after a reported failure.
int file_size(const char* path);
// As load_file, recording the size in last_file_size; after a reported failure an empty text.
char* load_file_sized(const char* path);
