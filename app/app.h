// The program's spine: start-up, the frame loop, the window procedure and the quit latch.
// Leans on every engine module; the state here lives for the whole run.
#pragma once

#include "platform/video.h"

#include <atomic>

// Quit counter: every quit source adds 1, nothing lowers it; the frame loop ends when it is non-zero.
extern std::atomic<int> quit_requested;
// While non-zero a destroyed window posts no quit message (the first window's teardown).
extern int ignore_destroy;
// 0 during start-up; while 0 the loading bar is drawn and presented as content is made.
extern int loading_done;
extern int stats_vc;
extern int stats_pc;
// Power-of-two covers of the screen width and of the letterboxed picture height.
extern int pot_screen_width;
extern int pot_screen_height;

// Build-time switches of the developer tools.
constexpr int show_stats = UMBRAFOLD_SHOW_STATS;
constexpr int show_glyph_overlay = UMBRAFOLD_SHOW_GLYPH_OVERLAY;

// Runs the setup dialog and opens the demo window; ends the process when the dialog is left
// without Run.
void app_startup();
// Power-of-two covers of the screen width and of the letterboxed picture height.
void compute_pot_sizes();
// What follows the demo window: the render-target stack, the framebuffer-alpha check, the overlay
// canvases and the white texture.
void engine_setup();
// Content, the black frame and start pause, the music; then the frame loop until a quit request.
void run_show();
void app_shutdown();

int main_window_proc(PlatformWindow* window, const PlatformMessage* message);
void present_frame();
