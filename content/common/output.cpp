// Where the content generators write, and how they give up: output directory and failure exit.
// Leans on std::filesystem to create the directory.
#include "common/output.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void fail_with_path(const char* message, const std::string& path)
{
    std::fprintf(stderr, "%s: %s\n", message, path.c_str());
    std::exit(1);
}

std::string output_directory(int argc, char** argv, const char* default_directory)
{
    std::string directory = argc > 1 ? argv[1] : default_directory;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) fail_with_path("cannot create directory", directory);
    return directory;
}
