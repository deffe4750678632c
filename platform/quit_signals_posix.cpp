// Quit signals caught with sigaction: a flag for loops that run, a self-pipe for loops that wait.
// Leans on POSIX signals, pipe and poll, and on SDL's hint that keeps its own handlers off.
#include "platform/quit_signals.h"

#include "platform/clock.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Set from a handler that may run on any thread, and read by the main thread.
std::atomic<int> received{0};
std::atomic<int> first_number{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
int pipe_fds[2] = {-1, -1};
int installed = 0;

constexpr int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

void on_quit_signal(int number) {
  int saved_errno = errno;
  int none = 0;
  first_number.compare_exchange_strong(none, number);
  received.store(1);
  // The pipe is never read: it stays readable, and one byte is all a full pipe could refuse.
  if (pipe_fds[1] >= 0 && write(pipe_fds[1], "q", 1) < 0) {
  }
  errno = saved_errno;
}

void catch_signal(int number) {
  struct sigaction current;
  if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = on_quit_signal;
  // While the handler runs, the other quit signals wait, so they never interleave on the pipe.
  sigemptyset(&action.sa_mask);
  for (int other : QUIT_SIGNALS) sigaddset(&action.sa_mask, other);
  // Kept for every signal: a second Ctrl+C must not end the process half-way through a display
  // mode switch, the way a handler that resets itself would let it.
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

void quit_signals_install() {
  if (installed) return;
  installed = 1;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    fprintf(stderr, "umbrafold: cannot make the pipe that wakes waits on a quit signal: %s; waits look every %d ms\n",
            strerror(errno), QUIT_SIGNAL_POLL_MS);
    pipe_fds[0] = pipe_fds[1] = -1;
  }
  for (int number : QUIT_SIGNALS) catch_signal(number);
}

int quit_signal_received() { return received.load(); }

int quit_signal_number() { return first_number.load(); }

int quit_signal_fd() { return pipe_fds[0]; }

int wait_unless_quit(int milliseconds) {
  double end = clock_ms() + milliseconds;
  for (;;) {
    if (received.load()) return 1;
    double left = end - clock_ms();
    if (left <= 0) return 0;
    if (pipe_fds[0] < 0) {
      sleep_ms(static_cast<int>(left < QUIT_SIGNAL_POLL_MS ? left : QUIT_SIGNAL_POLL_MS));
      continue;
    }
    pollfd watch = {pipe_fds[0], POLLIN, 0};
    poll(&watch, 1, static_cast<int>(left + 0.999));
  }
}
