// The signals that ask a program to leave (Ctrl+C, SIGTERM, a closed terminal's SIGHUP, SIGQUIT)
// as one request to quit that every waiting loop of the program sees.
// Contract only; quit_signals_posix.cpp implements it with sigaction and a self-pipe.
//
// Guarantees:
// - quit_signals_install, called before the window system starts, turns SDL's own handlers off
//   (they only queue a quit event, which a program waiting in a toolkit loop or a box never
//   reads) and catches SIGHUP, SIGINT, SIGQUIT and SIGTERM itself. A signal that was ignored when
//   the program started (a background job of a script) stays ignored.
// - From the first caught signal on, quit_signal_received() is 1 and quit_signal_fd() is readable
//   for good, so a loop that polls it wakes at once, however late it starts polling. Later signals
//   are caught the same way and change nothing: the program leaves through its own end, which
//   gives the display its mode back, however many signals come (SIGKILL alone cannot be caught).
// - When the self-pipe cannot be made, a line on stderr says why, quit_signal_fd() is -1 and the
//   signals are still caught: waiting loops then look at the flag at least every
//   QUIT_SIGNAL_POLL_MS instead.
// - The handler is async-signal-safe and may run on any thread: it sets a lock-free atomic flag
//   and writes one byte.
#pragma once

constexpr int QUIT_SIGNAL_POLL_MS = 50;

void quit_signals_install();
int quit_signal_received();
// The number of the first quit signal caught; 0 before any.
int quit_signal_number();
// The read end of the self-pipe; -1 before quit_signals_install or when it could not be made.
int quit_signal_fd();
// Waits up to `milliseconds`; returns 1 at once when a quit signal has arrived (or arrives meanwhile).
int wait_unless_quit(int milliseconds);
