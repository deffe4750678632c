// Modal error and warning boxes; every text also goes to stderr, so a terminal user sees it.
// Contract only; message_box_gtk.cpp implements it with GTK message dialogs.
#pragma once

enum MessageBoxKind { MESSAGE_BOX_ERROR, MESSAGE_BOX_WARNING };

// Writes "caption: text" to stderr, then shows the box, captioned `caption`, and waits for the
// user; Ctrl+C and SIGTERM end the wait too. Where no box can be shown (no display, or a window
// system that shows nothing) it returns at once; when a display was expected, a second stderr
// line says why the box is missing.
void message_box_show(int kind, const char* caption, const char* text);
