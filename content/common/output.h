// Where the content generators write, and how they give up: output directory and failure exit.
// Leans on the C++ standard library only.
#pragma once

#include <string>

// Output directory from the first argument, or the default; the directory is created when missing.
std::string output_directory(int argc, char** argv, const char* default_directory);

// Prints the message with the path to stderr and exits with status 1.
[[noreturn]] void fail_with_path(const char* message, const std::string& path);
