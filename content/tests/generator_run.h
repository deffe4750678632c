// Runs a content generator program into a directory, for the tests of the generated files.
// Leans on std::system; the generator paths come from the build as compile definitions.
#pragma once

#include <string>

// Runs `program directory` and returns true when it exited with status 0.
bool run_generator(const char* program, const std::string& directory);
// Whole file as bytes; empty when it cannot be read.
std::string file_bytes(const std::string& path);
