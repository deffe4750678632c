// Starting GTK once and running its loop for the platform's modal windows.
// Leans on GTK 3 (gtk_init_check, since gtk_init would end the process without a display) and on
// the quit signals' self-pipe, which GLib watches beside the toolkit's own sources.
#include "platform/gtk_loop.h"

#include "platform/quit_signals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

namespace {

// Added once and kept: adding or removing a source wakes the main loop, so a watch added for each
// pass would wake the next pass at once and the wait would spin a whole core. The pipe stays
// readable once a signal came, so the watch removes itself when it fires; by then every later
// pass returns at once. Without the pipe, a timer looks at the flag instead.
int quit_source_added = 0;

gboolean on_quit_signal(gint, GIOCondition, gpointer) { return G_SOURCE_REMOVE; }

gboolean on_quit_poll(gpointer) { return quit_signal_received() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE; }

void add_quit_source() {
  if (quit_source_added) return;
  quit_source_added = 1;
  if (quit_signal_fd() >= 0) g_unix_fd_add(quit_signal_fd(), G_IO_IN, on_quit_signal, nullptr);
  else g_timeout_add(QUIT_SIGNAL_POLL_MS, on_quit_poll, nullptr);
}

}  // namespace

int gtk_start() {
  static int started = -1;
  if (started < 0) {
    // GTK would switch the whole process to the user's locale, and with it the decimal separator
    // of every number the program prints or parses.
    gtk_disable_setlocale();
    started = gtk_init_check(nullptr, nullptr) ? 1 : 0;
  }
  return started;
}

int gtk_iterate_unless_quit() {
  if (quit_signal_received()) return 0;
  add_quit_source();
  gtk_main_iteration();
  return !quit_signal_received();
}

void gtk_drain_events() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
