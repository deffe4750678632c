// Quit signals caught with sigaction: a flag for loops that run, a self-pipe for loops that wait.
// Leans on POSIX signals, pipe and poll, and on SDL's hint that keeps its own handlers off.
#include "platform/quit_signals.h"

#include "platform/clock.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

volatile sig_atomic_t received = 0;
int pipe_fds[2] = {-1, -1};

void on_quit_signal(int) {
  int saved_errno = errno;
  received = 1;
  // The pipe is never read: it stays readable, and one byte is all a full pipe could refuse.
  if (write(pipe_fds[1], "q", 1) < 0) {
  }
  errno = saved_errno;
}

void catch_signal(int number) {
  struct sigaction current;
  if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  // The first signal asks the program to leave; a second one is not caught any more.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

void quit_signals_install() {
  if (pipe_fds[0] >= 0) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  catch_signal(SIGINT);
  catch_signal(SIGTERM);
}

int quit_signal_received() { return received; }

int quit_signal_fd() { return pipe_fds[0]; }

int wait_unless_quit(int milliseconds) {
  double end = clock_ms() + milliseconds;
  for (;;) {
    if (received) return 1;
    double left = end - clock_ms();
    if (left <= 0) return 0;
    if (pipe_fds[0] < 0) {
      sleep_ms(static_cast<int>(left));
      continue;
    }
    pollfd watch = {pipe_fds[0], POLLIN, 0};
    poll(&watch, 1, static_cast<int>(left + 0.999));
  }
}
