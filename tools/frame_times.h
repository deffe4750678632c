// The frame-time benchmark of --stats: per frame the drawing, read-back and write times, and a
// table of median and 95th percentile for each scene's time window of the schedule; with floors
// recorded, also theirs and the window's draw times over the floor's median. The first of several
// frames is left out of the table (its draw time is given apart).
// Leans on stdio only; the windows mirror the timeline's schedule.
#pragma once

#include <cstdio>
#include <vector>

struct FrameTiming {
  float demo_time;
  double draw_ms;   // the show's frame, finished on the GPU
  double read_ms;   // read-back of the screen
  double write_ms;  // handing the frame to the output
  double floor_ms;  // the same frame without its scenes (--floor), 0 when not drawn
};

struct StatsWindow {
  const char* label;
  float from;  // patterns, included
  float to;    // patterns, excluded
};

constexpr int STATS_WINDOW_COUNT = 6;
extern const StatsWindow stats_windows[STATS_WINDOW_COUNT];

extern std::vector<FrameTiming> frame_timings;

void stats_record(const FrameTiming& timing);
// Median and 95th percentile (nearest rank) of a set of values; 0 for an empty set.
double median_of(std::vector<double> values);
double percentile95_of(std::vector<double> values);
void stats_print(FILE* out);
