// Next-line counters of the developer tools' two overlay text canvases. They live with the GL
// resets, which set them to 0 so that overlay text starts again at the top of every frame.
// Leans on nothing.
#pragma once

extern int stats_line;
extern int text_line;
