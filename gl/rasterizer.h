// What kind of rasterizer the current GL context draws with, for the scenes that trade CPU work
// against fill. Leans on the GL context being current.
#pragma once

// Whether fill is dear: a software rasterizer (Mesa's llvmpipe or softpipe), where every pixel a
// triangle covers costs CPU time, rather than a GPU, where the CPU's time per frame is what counts.
// Asked of the driver once per process.
bool fill_is_dear();
// Test seam: 1 or 0 makes fill_is_dear answer that; -1 asks the driver again.
void fill_is_dear_override(int dear);
