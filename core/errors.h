// The program's one way to fail (a box, teardown, exit 1) and its warning box.
// Leans on platform/message_box.h; tests swap the boxes for a recorder.
#pragma once

constexpr const char* WINDOW_CAPTION = "VORX: Umbrafold";
constexpr int MESSAGE_BUFFER_SIZE = 8000;

enum ErrorKind { ERROR_FATAL, ERROR_WARNING };

// Shows the error box (its text goes to stderr too), runs the fatal teardown (the window and
// display mode) and ends the process with status 1. Never returns: a caller need not make up a
// result for after it.
[[noreturn]] void fatal_error(const char* message);
[[noreturn]] void fatal_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning_box(const char* message);
void warning_boxf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the developer switch "FUCK_ZELT" exists in the environment (any value, empty too).
int debug_override_set();

// A seam for programs without boxes (the offline renderer) and for tests: with a recorder
// installed no box is shown and the recorder gets the text instead. A fatal error still ends the
// process with status 1 afterwards, so a test meets it in a death test.
typedef void (*ErrorRecorder)(int kind, const char* text);
void set_error_recorder(ErrorRecorder recorder);

// What a fatal error undoes before the exit; the shell installs the window teardown here.
typedef void (*FatalTeardown)();
void set_fatal_teardown(FatalTeardown teardown);
// Runs that teardown and ends the process with status: for a fatal error, and for a quit request
// that comes where the frame loop cannot take it in time (while content loads).
[[noreturn]] void leave_now(int status);
