// Next-line counters of the two overlay text canvases; the GL reset operations set them to 0 so
// that overlay text starts again at the top of every frame.
// Leans on nothing.
#pragma once

extern int stats_line;
extern int text_line;
