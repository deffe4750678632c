// Where the browser owns the loop: the program hands it one frame's step and returns.
// Contract only; main_loop_web.cpp implements it over emscripten's main loop. The desktop's
// programs loop themselves and have no use for it.
#pragma once

// Calls step once per display frame (requestAnimationFrame) until main_loop_stop; does not return
// to its caller, whose stack is given up (what it made on the heap and in globals stays).
void main_loop_run(void (*step)());
void main_loop_stop();
// Tells the page the program has ended, with its status.
void main_loop_report_end(int status);
