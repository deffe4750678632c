// A web page gets no signals: nothing asks it to quit but its own keys and its end.
// Leans on platform/quit_signals.h only.
#include "platform/quit_signals.h"

void quit_signals_install() {}

int quit_signal_received() { return 0; }

int quit_signal_number() { return 0; }

int quit_signal_fd() { return -1; }

// The page's one thread never waits: the browser's frames count the time instead.
int wait_unless_quit(int) { return 0; }
