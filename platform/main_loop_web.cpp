// The browser's frame loop for the program: requestAnimationFrame calls its step.
// Leans on emscripten's main loop; the page (web/index.js) hears of the end through onShowEnd.
#include "platform/main_loop.h"

#include <emscripten.h>

void main_loop_run(void (*step)()) { emscripten_set_main_loop(step, 0, 1); }

void main_loop_stop() { emscripten_cancel_main_loop(); }

void main_loop_report_end(int status) {
  EM_ASM({ if (Module.onShowEnd) Module.onShowEnd($0); }, status);
}
