// The show without a player: a windowed demo window at the render size (offscreen when there is no
// display), the engine and content set-up, the music in offline mode, and one frame per call.
// Leans on the application shell's window set-up, the content, the timeline and the music clock.
#pragma once

#include "renderer/render_options.h"

#include <cstddef>
#include <cstdint>

// Renders on SDL's offscreen driver when the user chose no driver and no display is there.
void choose_video_driver();
// Opens the window, makes the content and opens the music without a device.
void offline_show_open(const RenderOptions* options);
// The music alone, in offline mode, for a join that draws nothing.
void offline_music_open();
void offline_music_close();
// The next frame drawn is frame n of the show's grid: the film grain is placed as a render of the
// whole show places it there.
void offline_show_start_at(int64_t frame);
// Decodes the music's frames [first, end) (only what a render needs is ever decoded) and returns
// its interleaved stereo samples, valid for those frames; *music_samples is the music's length.
const int16_t* offline_music_range(int64_t first, int64_t end, int64_t* music_samples);
// Draws the frame at a music sample into the back buffer; returns its demo time.
float offline_show_draw(int64_t sample);
// Draws the frame at demo time t again, with the last frame's bands and the scenes left out, for
// its floor; the next frame is drawn as if this one had not been (the film grain is put back).
void offline_show_draw_floor(float t);
// Blocks until the frame is drawn.
void offline_show_finish();
// The back buffer as RGB rows, bottom row first.
void read_screen_rgb(int width, int height, uint8_t* rgb);
// Whether the show asked to end (its last frame, or the window was closed).
int offline_show_ended();
// Whether the window was closed (by the user or the window manager) during the render.
int offline_show_window_closed();
// What decides a frame's pixels besides the options: the GL driver and its version, and the way
// quads are drawn on it. Valid once the show is open.
void offline_show_driver(char* text, size_t size);
void offline_show_close();
