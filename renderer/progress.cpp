// Drawing of the progress line, rewritten in place with a carriage return.
// Leans on isatty and stdio.
#include "renderer/progress.h"

#include <unistd.h>

namespace {

constexpr int BAR_WIDTH = 30;
constexpr double REDRAW_MS = 200.0;
constexpr double LINE_MS = 1000.0;

}  // namespace

// Also works for odd counts: a total below 1 becomes 1, so the division below cannot be by zero,
// and done is held to total, so the bar cannot overrun its cells.
void format_progress(char* line, int size, int64_t done, int64_t total, double elapsed_ms) {
  if (total < 1) total = 1;
  if (done > total) done = total;
  char bar[BAR_WIDTH + 1];
  // Multiplying before dividing keeps the fraction: 50 of 200 frames gives 1500 / 200 = 7 cells.
  // Rounding down means the last cell fills only when done reaches total.
  int filled = static_cast<int>(BAR_WIDTH * done / total);
  for (int i = 0; i < BAR_WIDTH; i++) bar[i] = i < filled ? '#' : '.';
  bar[BAR_WIDTH] = 0;
  double fps = elapsed_ms > 0 ? 1000.0 * static_cast<double>(done) / elapsed_ms : 0.0;
  // Adding 0.5 rounds to the nearest second: 150 frames left at 60 fps is 2.5, shown as 0:03.
  // Before the first frame fps is 0, so the time left reads 0:00.
  int left = fps > 0 ? static_cast<int>(static_cast<double>(total - done) / fps + 0.5) : 0;
  snprintf(line, static_cast<size_t>(size), "[%s] frame %lld of %lld, %.1f fps, %d:%02d left", bar,
           static_cast<long long>(done), static_cast<long long>(total), fps, left / 60, left % 60);
}

void progress_start(Progress* progress, FILE* out, int style, int64_t total, double now_ms) {
  int shown = style == PROGRESS_LINES || (style == PROGRESS_BAR && isatty(fileno(out)));
  *progress = Progress{shown ? out : nullptr, style, total, now_ms, now_ms};
  progress_update(progress, 0, now_ms);
}

void progress_update(Progress* progress, int64_t done, double now_ms) {
  if (!progress->out) return;
  int lines = progress->style == PROGRESS_LINES;
  double since = now_ms - progress->last_draw_ms;
  // The first and last updates skip the time limit, so the start and the full count are shown
  // however fast frames come.
  if (done > 0 && done < progress->total && since < (lines ? LINE_MS : REDRAW_MS)) return;
  progress->last_draw_ms = now_ms;
  if (lines) {
    fprintf(progress->out, "frames %lld of %lld\n", static_cast<long long>(done),
            static_cast<long long>(progress->total));
    fflush(progress->out);
    return;
  }
  char line[160];
  format_progress(line, sizeof line, done, progress->total, now_ms - progress->start_ms);
  fprintf(progress->out, "\r%s", line);
  fflush(progress->out);
}

void progress_finish(Progress* progress) {
  if (progress->out && progress->style == PROGRESS_BAR) fputc('\n', progress->out);
}
