// Ctrl+C and SIGTERM as a request to quit that every waiting loop of the program sees.
// Contract only; quit_signals_posix.cpp implements it with sigaction and a self-pipe.
//
// Guarantees:
// - quit_signals_install, called before the window system starts, turns SDL's own handlers off
//   (they only queue a quit event, which a program waiting in a toolkit loop or a box never
//   reads) and catches SIGINT and SIGTERM itself. A signal that was ignored when the program
//   started (a background job of a script) stays ignored.
// - From the first caught signal on, quit_signal_received() is 1 and quit_signal_fd() is readable
//   for good, so a loop that polls it wakes at once, however late it starts polling. A second
//   signal ends the process the default way, for a program that does not get out.
// - The handler is async-signal-safe: it sets a flag and writes one byte.
#pragma once

void quit_signals_install();
int quit_signal_received();
// The read end of the self-pipe; -1 before quit_signals_install.
int quit_signal_fd();
// Waits up to `milliseconds`; returns 1 at once when a quit signal has arrived (or arrives meanwhile).
int wait_unless_quit(int milliseconds);
