// The progress of long renders on stderr: a bar (frame n of N, frames per second, time left) on a
// terminal, or plain lines for a script that follows several renders at once.
// Leans on stdio; the bar is drawn at most a few times a second, the lines about once a second.
#pragma once

#include <cstdint>
#include <cstdio>

enum ProgressStyle { PROGRESS_OFF, PROGRESS_BAR, PROGRESS_LINES };

struct Progress {
  FILE* out;  // null: switched off
  int style;
  int64_t total;
  double start_ms;
  double last_draw_ms;
};

// The bar is drawn only when the stream is a terminal; lines go wherever it leads.
void progress_start(Progress* progress, FILE* out, int style, int64_t total, double now_ms);
// After frame `done` (1-based count) at wall time now_ms.
void progress_update(Progress* progress, int64_t done, double now_ms);
void progress_finish(Progress* progress);
// The bar's text without a line end, for the terminal and for tests.
void format_progress(char* line, int size, int64_t done, int64_t total, double elapsed_ms);
