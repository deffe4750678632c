// Signals that ask the program to leave, each in a process of its own (a death test): every one
// of them, twice, is a quit request the process survives; without the self-pipe the request is
// still seen by a wait and by the toolkit's loop; a request that comes while content loads ends
// the program at the next loading step, through the teardown, with status 0. The children leave
// with _exit where the test itself ends them: what they leave allocated (GTK's) is not a leak.
#include "core/errors.h"
#include "render/loading_bar.h"
#include "gl/gl_state.h"
#include "platform/gtk_loop.h"
#include "platform/quit_signals.h"
#include "render/loading_bar.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int LONG_WAIT_MS = 20000;

// Makes the self-pipe impossible (no descriptor may be opened) while the signals are installed.
void install_without_descriptors() {
  rlimit previous;
  getrlimit(RLIMIT_NOFILE, &previous);
  rlimit none = {0, previous.rlim_max};
  setrlimit(RLIMIT_NOFILE, &none);
  quit_signals_install();
  setrlimit(RLIMIT_NOFILE, &previous);
}

// A signal sent to the process from another thread a little later, as from outside.
void signal_soon(int number) {
  std::thread([number] {
    usleep(200 * 1000);
    kill(getpid(), number);
  }).detach();
}

// 0 when the quit request is seen and a long wait returns at once; the process must be alive to say so.
int quit_seen() { return quit_signal_received() == 1 && wait_unless_quit(LONG_WAIT_MS) == 1 ? 0 : 3; }

TEST(QuitSignals, MoreSignalsAreOneQuitRequestAndTheFirstIsKept) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    EXPECT_EXIT(
        {
          quit_signals_install();
          if (quit_signal_number() != 0) _exit(4);
          raise(number);
          // A later, different signal does not change which one asked first (the exit status's).
          raise(number == SIGTERM ? SIGINT : SIGTERM);
          if (quit_signal_number() != number) _exit(5);
          _exit(quit_seen());
        },
        testing::ExitedWithCode(0), "")
        << strsignal(number);
  }
}

TEST(QuitSignals, WithoutThePipeTheRequestIsStillSeen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        install_without_descriptors();
        signal_soon(SIGTERM);
        _exit(quit_signal_fd() == -1 && wait_unless_quit(LONG_WAIT_MS) == 1 ? 0 : 3);
      },
      testing::ExitedWithCode(0), "cannot make the pipe that wakes waits on a quit signal: Too many open files");
}

// The toolkit's loop with nothing to show wakes for the signal, with and without the pipe.
TEST(QuitSignals, TheToolkitLoopWakesForTheSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!gtk_start()) GTEST_SKIP() << "no display for GTK";
  for (int with_pipe : {1, 0}) {
    EXPECT_EXIT(
        {
          if (with_pipe) quit_signals_install();
          else install_without_descriptors();
          gtk_start();
          signal_soon(SIGINT);
          while (gtk_iterate_unless_quit()) {
          }
          _exit(quit_signal_received() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "")
        << (with_pipe ? "with the pipe" : "without the pipe");
  }
}

TEST(QuitSignals, ARequestWhileLoadingLeavesThroughTheTeardown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        set_fatal_teardown([] { fputs("teardown ran\n", stderr); });
        quit_signals_install();
        raise(SIGTERM);
        set_loading_done(0);
        loading_step();
        exit(3);
      },
      testing::ExitedWithCode(0), "teardown ran");
}

}  // namespace
