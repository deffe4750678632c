// What every fuzz target needs: inputs as files for loaders that read by path, and fatal errors
// counted instead of ending the process. Leans on core/errors.h and POSIX temporary directories.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the bytes to a file in a private temporary directory (removed at exit) and returns its
// path; the same path is reused for every input of the file name.
const char* fuzz_input_file(const char* name, const uint8_t* data, size_t size);

// Installs an error recorder that counts reports; fatal errors then return to their caller, which
// takes the path the developer override would take.
void fuzz_count_errors();
int fuzz_errors_reported();
void fuzz_reset_errors();

// Stops the run with a crash report when an invariant of the loader does not hold.
void fuzz_require(bool condition, const char* what);
