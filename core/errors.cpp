// Fatal errors and warnings: fixed texts in a box captioned with the window caption.
// Leans on the message-box layer; the shell hands in the teardown that runs before the exit.
#include "core/errors.h"

#include "platform/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

ErrorRecorder error_recorder = nullptr;
FatalTeardown fatal_teardown = nullptr;
// Messages longer than a buffer are cut at its end, never written past it.
char fatal_buffer[MESSAGE_BUFFER_SIZE];
char warning_buffer[MESSAGE_BUFFER_SIZE];

}  // namespace

void set_error_recorder(ErrorRecorder recorder) { error_recorder = recorder; }

void set_fatal_teardown(FatalTeardown teardown) { fatal_teardown = teardown; }

int debug_override_set() { return getenv("FUCK_ZELT") != nullptr; }

void fatal_error(const char* message) {
  if (error_recorder)
    error_recorder(ERROR_FATAL, message);
  else
    message_box_show(MESSAGE_BOX_ERROR, WINDOW_CAPTION, message);
  leave_now(1);
}

void leave_now(int status) {
  if (fatal_teardown) fatal_teardown();
  exit(status);
}

void fatal_errorf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(fatal_buffer, sizeof fatal_buffer, format, args);
  va_end(args);
  fatal_error(fatal_buffer);
}

void warning_box(const char* message) {
  if (error_recorder) {
    error_recorder(ERROR_WARNING, message);
    return;
  }
  message_box_show(MESSAGE_BOX_WARNING, WINDOW_CAPTION, message);
}

void warning_boxf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(warning_buffer, sizeof warning_buffer, format, args);
  va_end(args);
  warning_box(warning_buffer);
}
