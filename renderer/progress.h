// The progress bar of long renders on stderr: frame n of N, frames per second, time left.
// Leans on stdio; drawn only on a terminal and at most a few times a second.
#pragma once

#include <cstdint>
#include <cstdio>

struct Progress {
  FILE* out;  // null: switched off
  int64_t total;
  double start_ms;
  double last_draw_ms;
};

// Switched on when wanted and the stream is a terminal.
void progress_start(Progress* progress, FILE* out, int wanted, int64_t total, double now_ms);
// After frame `done` (1-based count) at wall time now_ms.
void progress_update(Progress* progress, int64_t done, double now_ms);
void progress_finish(Progress* progress);
// The bar's text without a line end, for the terminal and for tests.
void format_progress(char* line, int size, int64_t done, int64_t total, double elapsed_ms);
