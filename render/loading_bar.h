// The loading bar drawn while content is built: one step for every item made.
// Leans on nothing; render/loading_bar.cpp draws it with gl/gl_state.h.
#pragma once

// LOADING_STEPS_FULL steps fill the bar; loading_steps counts those drawn and only grows.
constexpr int LOADING_STEPS_FULL = 18;
extern int loading_steps;

// Draws and presents one more step of the loading bar, until loading is done. While it is
// not, a quit signal that has come ends the program here, through the fatal teardown, with 0.
void loading_step();
// Start-up says loading is done once content is made (the offline renderer, which presents
// nothing, before); 0 draws the bar again.
void set_loading_done(int done);
