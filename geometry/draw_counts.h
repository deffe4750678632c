// The frame's draw counters: what geometry/ drew since the shell last cleared them, for the
// statistics overlay. Leans on nothing.
#pragma once

struct FrameStats {
  int stats_vc = 0;  // vertices
  int stats_pc = 0;  // primitives (triangles, or the triangles a quad or sprite becomes)
};

// Adds one draw's primitives and vertices.
void count_drawn(int primitives, int vertices);
FrameStats frame_stats();
// The shell clears them at the start of each frame.
void clear_frame_stats();
