// Modal error and warning boxes; every text also goes to stderr, so a terminal user sees it.
// Contract only; message_box_sdl.cpp implements it over SDL2's message box.
#pragma once

enum MessageBoxKind { MESSAGE_BOX_ERROR, MESSAGE_BOX_WARNING };

// Writes "caption: text" to stderr, then shows the box and waits for the user; without a display
// the box returns at once.
void message_box_show(int kind, const char* caption, const char* text);
