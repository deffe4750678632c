// Children run from an argument vector, their error output in a memory file, and their verdict.
// Leans on POSIX (posix_spawn, waitpid, pread) and Linux memfd_create.
#include "renderer/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs a helper program and turns its end into success or one readable reason. child_start makes a
// memory file for the child's standard error, wires the descriptors and spawns it; child_finish
// waits, reads the last line of that file and judges status and text together. A Child carries the
// process id and the memory file between the two, and both are set back to -1 once used up, so
// each started child needs one child_finish to be reaped and to release its file.
extern char** environ;

namespace {

// Enough of the end of a child's error output for its last line.
constexpr off_t ERROR_TAIL = 2048;

// The last non-empty line of what the child wrote on its standard error; empty when it wrote none.
std::string last_error_line(int fd) {
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0 || info.st_size == 0) return "";
  // For 5000 bytes of errors reading starts at 2952; a shorter file is read from 0.
  off_t start = info.st_size > ERROR_TAIL ? info.st_size - ERROR_TAIL : 0;
  std::string tail(static_cast<size_t>(info.st_size - start), '\0');
  // pread takes its own position. The child wrote through a copy of this descriptor and so moved
  // the shared file offset to the end, where a plain read would find nothing.
  ssize_t got = pread(fd, &tail[0], tail.size(), start);
  tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  size_t line = tail.find_last_of("\r\n");
  return line == std::string::npos ? tail : tail.substr(line + 1);
}

}  // namespace

std::string find_program(const char* name) {
  const char* path = getenv("PATH");
  if (!path) return "";
  for (const char* start = path;; ) {
    const char* end = strchr(start, ':');
    std::string dir(start, end ? static_cast<size_t>(end - start) : strlen(start));
    // An empty PATH entry means the current directory: "/usr/bin::/opt" tries /usr/bin, then ".",
    // then /opt.
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (!end) return "";
    start = end + 1;
  }
}

int child_start(Child* child, const std::vector<std::string>& arguments, int in_fd, int out_fd, int extra_fd,
                char* error, size_t error_size) {
  *child = Child{-1, memfd_create("umbrafold-child-errors", MFD_CLOEXEC)};
  // Nothing runs yet and pid is still -1, so child_finish would return at once.
  if (child->errors_fd < 0) {
    snprintf(error, error_size, "cannot keep the errors of %s: %s", arguments[0].c_str(), strerror(errno));
    return 0;
  }
  std::vector<char*> argv;
  // The vector borrows the strings of arguments, which must outlive the spawn call; the cast only
  // suits the signature of posix_spawn.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child->errors_fd, STDERR_FILENO);
  // The actions run in the order added. If errors_fd happens to be number 3 itself, it has already
  // been copied to standard error before 3 is replaced here.
  if (extra_fd >= 0) posix_spawn_file_actions_adddup2(&actions, extra_fd, CHILD_EXTRA_FD);
  // posix_spawn returns the error number instead of setting errno, hence strerror(result) below.
  // It does not search PATH, so argv[0] must be a path.
  int result = posix_spawn(&child->pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result == 0) return 1;
  child->pid = -1;
  close(child->errors_fd);
  child->errors_fd = -1;
  snprintf(error, error_size, "cannot start %s: %s", arguments[0].c_str(), strerror(result));
  return 0;
}

int child_finish(Child* child, const char* name, char* error, size_t error_size) {
  if (child->pid < 0) return 1;
  int status = 0;
  // A signal arriving here interrupts the wait; without the retry the child would stay unreaped
  // and status 0 would pass for success.
  while (waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
  }
  child->pid = -1;
  // Read after the wait, when the child has written all it will.
  std::string said = last_error_line(child->errors_fd);
  close(child->errors_fd);
  child->errors_fd = -1;
  int exited = WIFEXITED(status);
  if (exited && WEXITSTATUS(status) == 0 && said.empty()) return 1;
  if (!exited) snprintf(error, error_size, "%s was ended by signal %d", name, WTERMSIG(status));
  else if (WEXITSTATUS(status) == 0) snprintf(error, error_size, "%s: %s", name, said.c_str());
  else if (said.empty()) snprintf(error, error_size, "%s failed with exit status %d", name, WEXITSTATUS(status));
  else snprintf(error, error_size, "%s failed with exit status %d: %s", name, WEXITSTATUS(status), said.c_str());
  return 0;
}
