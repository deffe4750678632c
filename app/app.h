// The program's spine: start-up, the frame loop, the window procedure and the quit latch.
// Leans on every engine module; the state here lives for the whole run.
#pragma once

#include "platform/video.h"

#include <atomic>

struct DisplaySettings;

// Quit counter: every quit source adds 1, nothing lowers it; the frame loop ends when it is non-zero.
// Atomic, since the sound layer's thread raises it at the music's end.
extern std::atomic<int> quit_requested;

// Build-time switches of the developer tools.
constexpr int show_stats = UMBRAFOLD_SHOW_STATS;
constexpr int show_glyph_overlay = UMBRAFOLD_SHOW_GLYPH_OVERLAY;

// While non-zero a destroyed window posts no quit message (the first window's teardown).
extern int ignore_destroy;

// The moment the show starts at, in patterns (--from); 0 is the beginning.
extern float start_pattern;
// --stats: each frame is timed and the table of frame times per scene window is printed when the
// show ends. TIME_FRAMES_FINISHED times a frame's drawing finished by the driver; where the drawing
// goes on after the frame's step has returned (a browser draws in a process of its own, and its
// finish does not wait for it), TIME_FRAMES_TO_NEXT times a frame from its start to the next one's,
// which holds the whole drawing without stalling the browser to wait for it.
constexpr int TIME_FRAMES_FINISHED = 1;
constexpr int TIME_FRAMES_TO_NEXT = 2;
extern int time_frames;

// Reads the command line, runs the setup dialog (or takes the options at once) into the display
// settings and opens the demo window; ends the process for --help, --version, a bad command line
// or a dialog left without Run.
void app_startup(int argc, char** argv, DisplaySettings* display);
// What follows the demo window: the render-target stack over the settings' screen, the
// framebuffer-alpha check, the overlay canvases and the white texture.
void engine_setup(const DisplaySettings& display);
// The black frame's pause before the music starts.
constexpr int START_PAUSE_MS = 2000;
// Content, the black frame and start pause, the music; then the frame loop until a quit request.
// The settings note whether the music plays silently.
void run_show(DisplaySettings* display);
// run_show's steps, for a shell whose loop is the browser's: the content and the black frame; the
// music; one pass of the frame loop, which handles one waiting message (returns 1) or draws a
// frame (returns 0).
void show_prepare(const DisplaySettings& display);
// Opens the music held at its start, once; show_start_music does it first when it was not done.
// A page opens it during the black frame's pause, where decoding the whole track goes unseen.
void show_load_music(DisplaySettings* display);
void show_start_music(DisplaySettings* display);
int show_pass(const DisplaySettings& display);
void app_shutdown();

int main_window_proc(PlatformWindow* window, const PlatformMessage* message);
// The music's end and sync callback: the end of a stream that does not loop raises the quit
// counter (it may be called on the sound layer's own thread). Returns 1.
int music_stream_callback(void* stream, void* buffer, int length, void* user);
void present_frame();
