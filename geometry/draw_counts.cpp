// The frame's draw counters, raised by the mesh, box and sprite draws.
// Leans on nothing.
#include "geometry/draw_counts.h"

namespace {

FrameStats counts;

}  // namespace

void count_drawn(int primitives, int vertices) {
  counts.stats_pc += primitives;
  counts.stats_vc += vertices;
}

FrameStats frame_stats() { return counts; }

void clear_frame_stats() { counts = FrameStats(); }
