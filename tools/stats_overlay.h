// Developer overlays: frame statistics printed with the built-in font into a 128 x 128 canvas
// shown at one texel per pixel in the top-left corner, and a free-text canvas in the bottom-left.
// Leans on tools/overlay_font.h, texture creation and binds, gl/gl_state.h, the clock and the
// draw counters of geometry/.
#pragma once

#include "geometry/draw_counts.h"
#include "gl/texture.h"

#include <cstdint>

struct DisplaySettings;

constexpr int CANVAS_SIZE = 128;
constexpr int OVERLAY_LINE_LENGTH = 50;  // each statistics line is formatted into this many characters

extern uint8_t stats_canvas[CANVAS_SIZE * CANVAS_SIZE * 4];
extern uint8_t text_canvas[CANVAS_SIZE * CANVAS_SIZE * 4];
extern Texture* stats_texture;
extern Texture* text_texture;
extern int fps_frames;
extern double fps_current;
extern double fps_sum;
extern double fps_average;

void overlay_init();
// Frame-rate statistics from one frame time; the very first frame measures nothing.
void record_frame_time(float dt_ms);
// The first statistics line: demo time and its row within the pattern.
void format_time_line(char line[OVERLAY_LINE_LENGTH], float demo_time_patterns);
// Over the screen of the display settings: the statistics with the frame's draw counters, and the
// free text.
void stats_overlay(const DisplaySettings& display, FrameStats stats, double frame_start_ms, float demo_time_patterns);
void text_overlay(const DisplaySettings& display);
void stats_print(const char* text);
void overlay_print(const char* text);
// Formats into a buffer of 8000 characters (a longer text is cut there), then prints it.
void overlay_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
