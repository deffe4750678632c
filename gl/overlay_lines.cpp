// Storage of the overlay canvases' line counters.
// Leans on nothing.
#include "gl/overlay_lines.h"

int stats_line = 0;
int text_line = 0;
