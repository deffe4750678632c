// Named timing scopes around the renderers' costly steps: a stack of records with their start
// times, for a profiler to read. Nothing in the program reads them.
// Leans on platform/clock.h.
#pragma once

// The caller owns the record (usually on its own stack), so opening a scope costs no heap.
struct TimingScope {
  const char* name;
  TimingScope* previous;
  double started_ms;
};

// Innermost open scope, or null between calls.
extern TimingScope* timing_scope_top;

void open_timing_scope(TimingScope* scope, const char* name);
// Closes the innermost open scope.
void close_timing_scope();
