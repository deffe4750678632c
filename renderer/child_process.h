// Helper programs (ffmpeg) run as children: started from an argument vector with chosen standard
// input and output, their error output kept in a memory file, and their end judged from both.
// Leans on POSIX posix_spawn and waitpid and Linux memfd_create; no shell ever sees an argument.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

struct Child {
  pid_t pid;      // -1 when none runs
  int errors_fd;  // memory file with what the child wrote on its standard error
};

// The descriptor number at which a child finds the extra input given to child_start.
constexpr int CHILD_EXTRA_FD = 3;

// Full path of an executable found in PATH; empty when there is none.
std::string find_program(const char* name);
// Starts arguments[0] (a full path). Its standard input reads in_fd and its standard output writes
// out_fd (/dev/null for -1); extra_fd, when not -1, is its descriptor CHILD_EXTRA_FD. 0 with the
// reason in error when it cannot start.
int child_start(Child* child, const std::vector<std::string>& arguments, int in_fd, int out_fd, int extra_fd,
                char* error, size_t error_size);
// Waits for the child. A child that ends with status 0 but wrote errors has failed too (ffmpeg
// does so when the end of its output cannot be written): 0 with the reason, named by `name` and
// ending in the child's last error line, in error.
int child_finish(Child* child, const char* name, char* error, size_t error_size);
