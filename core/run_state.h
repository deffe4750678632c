// The run's shared counters: the quit latch, the loading switch, per-frame statistics and the
// power-of-two screen covers. Leans on nothing; the shell writes them, every layer may read them.
#pragma once

#include <atomic>

// Quit counter: every quit source adds 1, nothing lowers it; the frame loop ends when it is non-zero.
extern std::atomic<int> quit_requested;
// 0 during start-up; while 0 the loading bar is drawn and presented as content is made.
extern int loading_done;
extern int stats_vc;
extern int stats_pc;
// Power-of-two covers of the screen width and of the letterboxed picture height.
extern int pot_screen_width;
extern int pot_screen_height;

// Build-time switches of the developer tools.
constexpr int show_stats = UMBRAFOLD_SHOW_STATS;
constexpr int show_glyph_overlay = UMBRAFOLD_SHOW_GLYPH_OVERLAY;
