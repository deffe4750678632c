// Starting GTK once and running its loop for the platform's modal windows.
// Leans on GTK 3 (gtk_init_check, since gtk_init would end the process without a display) and on
// the quit signals' self-pipe, which GLib watches beside the toolkit's own sources.
#include "platform/gtk_loop.h"

#include "platform/quit_signals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

namespace {

// The watch of the signal pipe while a pass waits; the pipe stays readable, so the watch removes
// itself when it fires, and the pass removes it when something else woke it.
guint signal_watch = 0;

gboolean on_quit_signal(gint, GIOCondition, gpointer) {
  signal_watch = 0;
  return G_SOURCE_REMOVE;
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
  if (quit_signal_fd() >= 0) signal_watch = g_unix_fd_add(quit_signal_fd(), G_IO_IN, on_quit_signal, nullptr);
  gtk_main_iteration();
  if (signal_watch) g_source_remove(signal_watch);
  signal_watch = 0;
  return !quit_signal_received();
}

void gtk_drain_events() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
