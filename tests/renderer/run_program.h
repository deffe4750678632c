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
// The same in the background, its stderr into err_path (its output to /dev/null); the process id,
// or -1 when it could not start.
int start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& err_path);
// Waits for a program start_program started; status as run_program gives it, err from its file.
ProgramRun wait_program(int pid, const std::string& err_path);
// The renderer built beside the tests.
const char* renderer_path();
ProgramRun run_renderer(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
