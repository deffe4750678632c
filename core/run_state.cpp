// Storage of the run's shared counters.
// Leans on nothing.
#include "core/run_state.h"

std::atomic<int> quit_requested{0};
int loading_done = 0;
int stats_vc = 0;
int stats_pc = 0;
int pot_screen_width = 0;
int pot_screen_height = 0;
