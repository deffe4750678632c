// Child processes for the end-to-end tests.
// Leans on posix_spawn, waitpid and the test support's temporary directory.
#include "run_program.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace so that it
// names the C library's variable.
extern char** environ;

namespace {

std::vector<std::string> changed_environment(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; entry++) result.push_back(*entry);
  for (const std::string& change : changes) {
    // For a bare "NAME" find gives npos and substr returns the whole text, so both forms yield the
    // name.
    std::string name = change.substr(0, change.find('='));
    // The "=" is part of the comparison, so removing DISPLAY leaves a longer name that starts with
    // it alone. After an erase the next entry moves into slot i, hence no increment.
    for (size_t i = 0; i < result.size();)
      if (result[i].compare(0, name.size() + 1, name + "=") == 0) result.erase(result.begin() + i);
      else i++;
    // "DISPLAY=" sets an empty value, while "DISPLAY" stays removed.
    if (change.find('=') != std::string::npos) result.push_back(change);
  }
  return result;
}

// The result points into the strings, which must outlive it unchanged; the closing null ends the
// list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(&text[0]);
  result.push_back(nullptr);
  return result;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out_path,
            const std::string& err_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Reading stdin gives end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = argv, environment = changed_environment(env);
  std::vector<char*> arg_pointers = pointers(args), env_pointers = pointers(environment);
  pid_t pid;
  // Returns an error number rather than -1, and pid is only meaningful when that is 0. A name
  // without a slash, such as "ffprobe", is looked up in PATH.
  int spawned = posix_spawnp(&pid, arg_pointers[0], &actions, nullptr, arg_pointers.data(), env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int exit_status_of(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // An end by signal has no exit code and becomes -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  TempDir dir;
  std::string out_path = dir.file("out"), err_path = dir.file("err");
  ProgramRun run = {-1, "", ""};
  pid_t pid = spawn(argv, env, out_path, err_path);
  if (pid < 0) return run;
  // Waiting comes first, since the files are complete only once the child has ended. Files also
  // spare the parent from draining pipes while it waits.
  run.status = exit_status_of(pid);
  run.out = read_file(out_path);
  run.err = read_file(err_path);
  return run;
}

int start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& err_path) {
  // Does not wait: the caller passes the id and the same err_path to wait_program.
  return spawn(argv, env, "/dev/null", err_path);
}

ProgramRun wait_program(int pid, const std::string& err_path) {
  // Braced initializers are evaluated left to right, so the wait finishes before the file is read.
  ProgramRun run = {exit_status_of(pid), "", read_file(err_path)};
  return run;
}

const char* renderer_path() { return RENDER_BINARY; }

ProgramRun run_renderer(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {RENDER_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(argv, env);
}
