// Statistics and free-text overlays: print lines into pixel canvases, upload them, and add them
// over the picture in the top-left and bottom-left corners.
// Leans on the overlay font, texture creation/binds, gl/gl_state.h, the display settings and draw
// counters it is handed, and the clock.
#include "tools/stats_overlay.h"

#include "core/display_settings.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/overlay_lines.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "texture/texture_create.h"
#include "tools/overlay_font.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Draws text on the CPU by copying glyphs from the font atlas into two RGBA canvases, then uploads
// each canvas to its texture and blends it over the picture as one quad. overlay_init() has to run
// first, since it builds the atlas and creates both textures. Print calls advance a line counter
// per canvas, and a counter set back to 0 makes the next print start a fresh page. The statistics
// canvas is filled by its own draw call, whereas free text must be printed before text_overlay()
// uploads it.
uint8_t stats_canvas[CANVAS_SIZE * CANVAS_SIZE * 4];
uint8_t text_canvas[CANVAS_SIZE * CANVAS_SIZE * 4];
Texture* stats_texture = nullptr;
Texture* text_texture = nullptr;
int fps_frames = 0;
double fps_current = 0;
double fps_sum = 0;
double fps_average = 0;

namespace {

constexpr int LINE_HEIGHT = 9;
constexpr int CHARACTER_WIDTH = 5;
constexpr int CANVAS_PIXELS = CANVAS_SIZE * CANVAS_SIZE;

char printf_buffer[8000];

// The index is linear, so a line longer than the canvas continues on the following pixel rows.
void print_line(uint8_t* canvas, int* line, int x0, const char* text) {
  if (*line == 0) memset(canvas, 0, CANVAS_PIXELS * 4);
  for (int i = 0; text[i]; i++) {
    int code = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < 8; row++)
      for (int column = 0; column < 4; column++) {
        long index = static_cast<long>(*line * LINE_HEIGHT + row) * CANVAS_SIZE + x0 + i * CHARACTER_WIDTH + column;
        // Drops pixels past the last row, so too many lines are cut off instead of written beyond
        // the array.
        if (index < 0 || index >= CANVAS_PIXELS) continue;
        uint8_t ink = font_atlas[((code / 16) * 8 + row) * FONT_ATLAS_SIZE + (code % 16) * 8 + column];
        // Ink goes into all four bytes, making glyphs opaque white and the rest transparent black.
        memset(canvas + index * 4, ink, 4);
      }
  }
  *line += 1;
}

// The span runs from the frame's start, before the timeline, to the end of rendering; the buffer
// swap is not in it.
void measure_frame(double frame_start_ms) {
  // Has to precede the clock reading so that the time spent finishing counts towards the frame.
  finish_drawing();
  record_frame_time(static_cast<float>(clock_ms() - frame_start_ms));
}

void print_statistics(FrameStats stats, float demo_time_patterns) {
  FramebufferBits bits;
  read_framebuffer_bits(&bits);
  char line[OVERLAY_LINE_LENGTH];
  format_time_line(line, demo_time_patterns);
  stats_print(line);
  snprintf(line, sizeof line, "fps: %6.4f avg:%6.4f", fps_current, fps_average);
  stats_print(line);
  snprintf(line, sizeof line, "vc:%i pc:%i", stats.stats_vc, stats.stats_pc);
  stats_print(line);
  snprintf(line, sizeof line, "bpp:%i  alpha:%i", bits.red + bits.green + bits.blue, bits.alpha);
  stats_print(line);
  snprintf(line, sizeof line, "zbuffer:%i  stencil:%i", bits.depth, bits.stencil);
  stats_print(line);
  int interval = gl_swap_interval();
  snprintf(line, sizeof line, "vsync:%s", interval < 0 ? "adaptive" : interval > 0 ? "on" : "off");
  stats_print(line);
}

// Additive-ish overlay state shared by both canvases.
void begin_canvas_draw(Texture* texture) {
  ortho_2d();
  bind_texture(texture, RF_NEAREST);
  switch_off(SWITCH_LIGHTING);
  switch_off(SWITCH_FOG);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_TEXGEN_S);
  switch_off(SWITCH_TEXGEN_T);
  set_colour(1, 1, 1, 1);
  switch_on(SWITCH_BLEND);
  // White ink gives 1 + picture * 0 = 1, while black gives 0 + picture, so the canvas background
  // leaves the picture unchanged.
  set_blend(BLEND_ONE, BLEND_ONE_MINUS_SRC_COLOUR);
}

float canvas_scale_x(const DisplaySettings& display) {
  // Clip space is 2 units wide, so 128 texels at one per pixel take 2 * 128 / width. A width of
  // 1280 with a pillarbox scale of 1 gives 0.2, a tenth of the screen.
  return 256.0f / (display.screen_width * display.pillarbox_scale);
}
float canvas_scale_y(const DisplaySettings& display) {
  return 256.0f / (display.screen_height * display.letterbox_scale);
}

}  // namespace

void record_frame_time(float dt_ms) {
  if (fps_frames > 0) {
    fps_current = 1000.0 / dt_ms;
    fps_sum += fps_current;
    // The count is raised only afterwards, so here it equals the number of measured frames. Frames
    // of 20 and 10 ms give 50 and 100 fps and an average of 75: a mean of rates, not frames
    // divided by time.
    fps_average = fps_sum / fps_frames;
  }
  fps_frames += 1;
}

void format_time_line(char line[OVERLAY_LINE_LENGTH], float demo_time_patterns) {
  // A pattern has 64 rows, so time 2.5 gives row 32.
  int row = static_cast<int>(floor(fmod(demo_time_patterns, 1.0) * 64));
  snprintf(line, OVERLAY_LINE_LENGTH, "time: %5.2f  row:%i", demo_time_patterns, row);
}

void overlay_init() {
  build_font_atlas();
  text_texture = create_filled_texture(CANVAS_SIZE, CANVAS_SIZE, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
  stats_texture = create_filled_texture(CANVAS_SIZE, CANVAS_SIZE, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
}

void stats_print(const char* text) { print_line(stats_canvas, &stats_line, 0, text); }

void overlay_print(const char* text) { print_line(text_canvas, &text_line, 2, text); }

void overlay_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(printf_buffer, sizeof printf_buffer, format, args);
  va_end(args);
  overlay_print(printf_buffer);
}

void stats_overlay(const DisplaySettings& display, FrameStats stats, double frame_start_ms, float demo_time_patterns) {
  float scale_x = canvas_scale_x(display);
  float scale_y = canvas_scale_y(display);
  // Measured before the statistics are printed, so the fps line includes this frame and the
  // overlay's own drawing stays out of the time.
  measure_frame(frame_start_ms);
  print_statistics(stats, demo_time_patterns);
  update_texture_pixels(stats_texture, stats_canvas);
  begin_canvas_draw(stats_texture);
  switch_off(SWITCH_TEXTURE_1D);
  draw_begin(PRIM_POLYGON);
  // Texture v = 1 goes to the lower edge because canvas row 0 is the top line of text.
  draw_tex_coord(0, 1);
  draw_vertex2(-1, 1 - scale_y);
  draw_tex_coord(1, 1);
  draw_vertex2(scale_x - 1, 1 - scale_y);
  draw_tex_coord(1, 0);
  draw_vertex2(scale_x - 1, 1);
  draw_tex_coord(0, 0);
  draw_vertex2(-1, 1);
  draw_end();
}

void text_overlay(const DisplaySettings& display) {
  float scale_x = canvas_scale_x(display);
  float scale_y = canvas_scale_y(display);
  update_texture_pixels(text_texture, text_canvas);
  begin_canvas_draw(text_texture);
  draw_begin(PRIM_POLYGON);
  draw_tex_coord(0, 1);
  // Same mapping as the statistics quad, but anchored at y = -1 so that it grows upwards from the
  // bottom edge.
  draw_vertex2(-1, -1);
  draw_tex_coord(1, 1);
  draw_vertex2(scale_x - 1, -1);
  draw_tex_coord(1, 0);
  draw_vertex2(scale_x - 1, scale_y - 1);
  draw_tex_coord(0, 0);
  draw_vertex2(-1, scale_y - 1);
  draw_end();
}
