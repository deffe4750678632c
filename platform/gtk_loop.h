// GTK inside the platform layer: the toolkit started once for the setup dialog and the message
// boxes. Included only by the platform's GTK files; no toolkit type crosses it.
#pragma once

// Starts GTK on the first call (without switching the process to the user's locale) and says
// whether it can show windows; later calls give the same answer.
int gtk_start();
// One pass of GTK's main loop: waits for an event and handles it; a quit signal (Ctrl+C, SIGTERM)
// wakes it like an event. Returns 0, without waiting, once a quit signal has arrived.
int gtk_iterate_unless_quit();
// Handles every event GTK has waiting, without blocking.
void gtk_drain_events();
