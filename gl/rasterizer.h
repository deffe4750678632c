// What kind of rasterizer the current GL context draws with, for the scenes that trade CPU work
// against fill. Leans on the GL context being current.
#pragma once

#include <cstddef>

// Whether fill is dear: a software rasterizer (Mesa's llvmpipe or softpipe, a browser's
// SwiftShader), where every pixel a triangle covers costs CPU time, rather than a GPU, where the
// CPU's time per frame is what counts.
// Asked of the driver once per process.
bool fill_is_dear();
// The driver's renderer and version strings ("llvmpipe (LLVM 15, 256 bits), 4.5 (Compatibility
// Profile) Mesa 22.3.6"): two drivers, or two versions of one, may round a few pixels differently.
void gl_driver_text(char* text, size_t size);
// Test seam: 1 or 0 makes fill_is_dear answer that; -1 asks the driver again.
void fill_is_dear_override(int dear);
