// Wall-clock milliseconds in a web page, over the page's high-resolution clock.
// Leans on emscripten_get_now; a page's one thread may not sleep.
#include "platform/clock.h"

#include <emscripten.h>

namespace {

const double page_start_ms = emscripten_get_now();

}  // namespace

double clock_ms() { return emscripten_get_now() - page_start_ms; }

unsigned timer_ms() { return static_cast<unsigned>(static_cast<unsigned long long>(emscripten_get_now())); }

// A page that blocks its thread stops drawing and playing events alike; the browser paces frames
// instead, so a wait between frames is no wait here.
void sleep_ms(int) {}
