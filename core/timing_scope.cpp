// The timing-scope stack: a linked list through caller-owned records.
// Leans on platform/clock.h for the start time.
#include "core/timing_scope.h"

#include "platform/clock.h"

TimingScope* timing_scope_top = nullptr;

void open_timing_scope(TimingScope* scope, const char* name) {
  scope->name = name;
  scope->previous = timing_scope_top;
  scope->started_ms = clock_ms();
  timing_scope_top = scope;
}

void close_timing_scope() {
  if (timing_scope_top) timing_scope_top = timing_scope_top->previous;
}
