// Runs a program as a child with an argument vector and changes to the environment, and collects
// its exit status and output, for the end-to-end tests of the offline renderer.
// Leans on POSIX posix_spawn; output goes through temporary files.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  int status;  // exit status; -1 when it could not start or was killed
  std::string out;
  std::string err;
};

// env entries are "NAME=value" to set or "NAME" to remove.
ProgramRun run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
// The renderer built beside the tests.
const char* renderer_path();
ProgramRun run_renderer(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
