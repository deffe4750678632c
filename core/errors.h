// The program's one way to fail (a box, teardown, exit 1) and its warning box.
// Leans on platform/message_box.h; tests swap the box for a recorder of texts.
#pragma once

constexpr const char* WINDOW_CAPTION = "VORX: Umbrafold";
constexpr int MESSAGE_BUFFER_SIZE = 8000;

enum ErrorKind { ERROR_FATAL, ERROR_WARNING };

// Shows the error box; then returns when "FUCK_ZELT" is set, else runs the fatal teardown (the
// window and display mode) and ends the process with status 1.
void fatal_error(const char* message);
void fatal_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning_box(const char* message);
void warning_boxf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the developer switch "FUCK_ZELT" exists in the environment (any value, empty too).
int debug_override_set();

// With a recorder installed, fatal errors and warnings are handed to it instead of being shown,
// and fatal errors always return; would_exit says whether the real program would have ended.
typedef void (*ErrorRecorder)(int kind, const char* text, int would_exit);
void set_error_recorder(ErrorRecorder recorder);

// What a fatal error undoes before the exit; the shell installs the window teardown here.
typedef void (*FatalTeardown)();
void set_fatal_teardown(FatalTeardown teardown);
// Runs that teardown and ends the process with status: for a fatal error, and for a quit request
// that comes where the frame loop cannot take it in time (while content loads).
[[noreturn]] void leave_now(int status);
