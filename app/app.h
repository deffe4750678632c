// The program's spine: start-up, the frame loop, the window procedure and the quit latch.
// Leans on every engine module; the state here lives for the whole run.
#pragma once

#include "core/run_state.h"
#include "platform/video.h"

// While non-zero a destroyed window posts no quit message (the first window's teardown).
extern int ignore_destroy;

// The moment the show starts at, in patterns (--from); 0 is the beginning.
extern float start_pattern;

// Reads the command line, runs the setup dialog (or takes the options at once) and opens the demo
// window; ends the process for --help, --version, a bad command line or a dialog left without Run.
void app_startup(int argc, char** argv);
// Power-of-two covers of the screen width and of the letterboxed picture height.
void compute_pot_sizes();
// What follows the demo window: the render-target stack, the framebuffer-alpha check, the overlay
// canvases and the white texture.
void engine_setup();
// The black frame's pause before the music starts.
constexpr int START_PAUSE_MS = 2000;
// Content, the black frame and start pause, the music; then the frame loop until a quit request.
void run_show();
// run_show's steps, for a shell whose loop is the browser's: the content and the black frame; the
// music; one pass of the frame loop, which handles one waiting message (returns 1) or draws a
// frame (returns 0).
void show_prepare();
void show_start_music();
int show_pass();
void app_shutdown();

int main_window_proc(PlatformWindow* window, const PlatformMessage* message);
// The music's end and sync callback: the end of a stream that does not loop raises the quit
// counter (it may be called on the sound layer's own thread). Returns 1.
int music_stream_callback(void* stream, void* buffer, int length, void* user);
void present_frame();
