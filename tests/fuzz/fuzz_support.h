// What every fuzz target needs: inputs as files for loaders that read by path, and fatal errors
// told apart from faults. Leans on core/errors.h and POSIX temporary directories.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the bytes to a file in a private temporary directory (removed at exit) and returns its
// path; the same path is reused for every input of the file name.
const char* fuzz_input_file(const char* name, const uint8_t* data, size_t size);

// A loader refuses an input with a fatal error, which does not return. With this recorder
// installed its text goes to stderr and the process ends with FUZZ_REFUSED, a status no fault
// (a crash, a sanitizer's report, a broken invariant) gives; no box is shown.
constexpr int FUZZ_REFUSED = 3;
void fuzz_quiet_errors();

// Stops the run with a crash report when an invariant of the loader does not hold.
void fuzz_require(bool condition, const char* what);
