// Timing records of the rendered frames and their table.
// Leans on the standard library's sort.
#include "tools/frame_times.h"

#include <algorithm>
#include <cmath>

// The last window stays open past the show's end, for the frame that ends it.
const StatsWindow stats_windows[STATS_WINDOW_COUNT] = {
    {"0-8 eye", 0.0f, 8.0f},
    {"8-16 shell", 8.0f, 16.0f},
    {"16-19.85 cloud", 16.0f, 19.85f},
    {"19.85-28 flight", 19.85f, 28.0f},
    {"28-28.5 crossfade", 28.0f, 28.5f},
    {"28.5-38 burst", 28.5f, 1e9f},
};

// Kept in the order the frames are recorded, which matters because first_timed() drops index 0 by
// position.
std::vector<FrameTiming> frame_timings;

namespace {

// Samples behind one table row. The two sums feed only the closing overhead line and leave
// floor_ms out, because the floor is a comparison drawing and not part of the frame's cost.
struct Column {
  std::vector<double> draw, read, write, floor;
  double total_draw = 0, total_overhead = 0;
};

void add(Column* column, const FrameTiming& timing) {
  column->draw.push_back(timing.draw_ms);
  column->read.push_back(timing.read_ms);
  column->write.push_back(timing.write_ms);
  column->floor.push_back(timing.floor_ms);
  column->total_draw += timing.draw_ms;
  column->total_overhead += timing.read_ms + timing.write_ms;
}

void print_row(FILE* out, const char* label, const Column& column, bool floors) {
  // The medians and percentiles sort copies of the vectors, so the column keeps its recording
  // order.
  fprintf(out, "%-20s %7zu %9.2f %8.2f %9.2f %8.2f %9.2f %8.2f", label, column.draw.size(), median_of(column.draw),
          percentile95_of(column.draw), median_of(column.read), percentile95_of(column.read),
          median_of(column.write), percentile95_of(column.write));
  double floor = median_of(column.floor);
  // The median is the divisor of the last two figures, so a row whose floor median is 0 ends
  // early. Floors of 0, 0 and 3 ms do that even though one was recorded.
  if (floors && floor > 0)
    fprintf(out, " %9.2f %8.2f %9.2f %8.2f", floor, percentile95_of(column.floor), median_of(column.draw) / floor,
            percentile95_of(column.draw) / floor);
  fputc('\n', out);
}

bool floors_recorded() {
  for (const FrameTiming& timing : frame_timings)
    if (timing.floor_ms > 0) return true;
  return false;
}

// The first frame is where the driver compiles the shaders it meets, a one-off that says nothing
// about the window it falls in, so the table leaves it out whenever there are others.
size_t first_timed() { return frame_timings.size() > 1 ? 1 : 0; }

}  // namespace

void stats_record(const FrameTiming& timing) { frame_timings.push_back(timing); }

double median_of(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  // For 1, 2, 3, 10 the middle is 2, giving 0.5 * (2 + 3) = 2.5.
  return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double percentile95_of(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The rank counts from 1, hence the - 1 below. Ten values give ceil(9.5) = 10, the largest;
  // twenty give 19, the second largest.
  size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(values.size())));
  return values[rank - 1];
}

void stats_print(FILE* out) {
  bool floors = floors_recorded();
  fprintf(out, "%-20s %7s %18s %18s %18s", "", "", "draw ms", "read-back ms", "write ms");
  // Without floors the format is a bare newline and the two headings are surplus arguments, which
  // printf ignores.
  fprintf(out, floors ? " %18s %18s\n" : "\n", "floor ms", "draw / floor");
  fprintf(out, "%-20s %7s %9s %8s %9s %8s %9s %8s", "window (patterns)", "frames", "median", "p95", "median", "p95",
          "median", "p95");
  fprintf(out, floors ? " %9s %8s %9s %8s\n" : "\n", "median", "p95", "median", "p95");
  size_t first = first_timed();
  Column total;
  for (const StatsWindow& window : stats_windows) {
    Column column;
    // The upper bound is excluded so that a frame at exactly 8.0 counts under "8-16 shell" alone.
    for (size_t i = first; i < frame_timings.size(); i++)
      if (frame_timings[i].demo_time >= window.from && frame_timings[i].demo_time < window.to)
        add(&column, frame_timings[i]);
    if (!column.draw.empty()) print_row(out, window.label, column, floors);
  }
  // Gathered from the records again, not from the rows above, so a frame outside every window
  // still counts here.
  for (size_t i = first; i < frame_timings.size(); i++) add(&total, frame_timings[i]);
  print_row(out, "total", total, floors);
  // Draw times summing to 8 ms and overhead to 2 ms print 20.0 %. The test for 0 covers a run
  // without records.
  double all = total.total_draw + total.total_overhead;
  fprintf(out, "renderer overhead (read-back + write): %.1f %% of the frame time\n",
          all > 0 ? 100.0 * total.total_overhead / all : 0.0);
  if (first)
    fprintf(out, "left out: the first frame (the driver compiles its shaders), drawn in %.2f ms\n",
            frame_timings[0].draw_ms);
}
