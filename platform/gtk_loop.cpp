// Starting GTK once and running its loop for the platform's modal windows.
// Leans on GTK 3; gtk_init_check, since gtk_init would end the process without a display.
#include "platform/gtk_loop.h"

#include <gtk/gtk.h>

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

void gtk_iterate() { gtk_main_iteration(); }

void gtk_drain_events() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
