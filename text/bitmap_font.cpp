// Bitmap fonts: glyph measurement from the atlas image, and printf-style text drawn as quads.
// Leans on decode_jpeg/load_texture, bind_texture and the 2D set-up of gl/gl_state.h.
#include "text/bitmap_font.h"

#include "core/errors.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "image/jpeg_decode.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns an atlas of glyph cells into per-character widths and texture corners, then sets text by
// them. load_font allocates the Font and measure_font fills it cell by cell through measure_cell.
// The two printf-style drawers format into draw_buffer and pass on to draw_formatted, which runs
// draw_text_line between begin_text and pop_gl_state. Called directly, draw_text_line saves no
// state and leaves the matrix moved to the end of the text. The buffers are static and shared
// between calls, so these functions must not run on two threads at once.
constexpr float CELL_SIZE = 0.125f;
constexpr float SPACE_MEASURE = 0.5f;

char draw_buffer[TEXT_BUFFER_SIZE];
// Kept apart from draw_buffer so that measuring a string leaves the text being drawn untouched.
char width_buffer[TEXT_BUFFER_SIZE];

// Tests the red channel alone; a value of 8 or less counts as empty.
bool column_has_ink(const unsigned char* rgb, int width, int x, int top, int rows) {
  for (int l = 0; l < rows; l++)
    if (rgb[(x + static_cast<long>(width) * (top + l)) * 3] >= INK_THRESHOLD) return true;
  return false;
}

// Scans columns inward from the left and from the right edge of the cell, stopping at the first
// inked one on each side.
void measure_cell(Font* font, const unsigned char* rgb, int width, int height, int row, int column, int code) {
  int cell_width = width / 8;
  int cell_height = height / 8;
  int left = (width * column) / 8;
  int top = (height * row) / 8;
  int start = -1;
  int end = -1;
  for (int k = 0; k < cell_width && start < 0; k++)
    if (column_has_ink(rgb, width, left + k, top, cell_height)) start = k;
  for (int k = cell_width - 1; k >= 0 && end < 0; k--)
    if (column_has_ink(rgb, width, left + k, top, cell_height)) end = k;
  // A single inked column would give width 0, the value that marks an unmapped character, so it is
  // fatal like an empty cell.
  if (start < 0 || end < 0 || start == end)
    fatal_errorf("les erreurs du not finding le start/end of font no %i, start=%i, end=%i", code, start, end);
  // In an image 1024 wide a cell is 128 pixels, so ink from column 10 to column 74 gives 64 / 128
  // = 0.5.
  font->widths[code] = (end - start) / (width * CELL_SIZE);
}

// Sums in half units: a glyph quad spans -1 to 1, so the drawn advance is twice this sum. A space
// counts 0.5 here and 1 when drawn, and char_scale does not affect it. Keep this in step with
// draw_text_line, or alignment and text_width drift from the picture.
float measured_width(const Font* font, float char_scale, const char* text) {
  float sum = 0;
  for (const char* c = text; *c; c++)
    sum += *c == ' ' ? SPACE_MEASURE : char_scale * (font->widths[static_cast<unsigned char>(*c)] + GLYPH_SPACING);
  return sum;
}

void draw_glyph(const Font* font, int code) {
  const float* uv = font->glyph_uv[code];
  draw_begin(PRIM_QUADS);
  // v grows down the image, so the smaller v goes with the upper vertices at y = 1.
  draw_tex_coord(uv[0], uv[1]);
  draw_vertex2(-1, 1);
  draw_tex_coord(uv[0] + CELL_SIZE, uv[1]);
  draw_vertex2(1, 1);
  draw_tex_coord(uv[0] + CELL_SIZE, uv[1] + CELL_SIZE);
  draw_vertex2(1, -1);
  draw_tex_coord(uv[0], uv[1] + CELL_SIZE);
  draw_vertex2(-1, -1);
  draw_end();
}

// The transform shared by both text drawers; 9/16 compensates the 16:9 picture.
void begin_text(const Font* font, float x, float y, int vertical, float angle, float size_x, float size_y,
                RenderFlags flags) {
  float r = static_cast<float>(font->texture->height) / static_cast<float>(font->texture->width);
  push_gl_state();
  begin_2d(flags | RF_NOCULL | RF_NODEPTHTEST);
  matrix_rotate(angle, 0, 0, 1);
  matrix_translate(x, y, 0);
  // Scales the height by the texture's own proportions: a 1024 x 512 atlas gives r = 0.5.
  matrix_scale(size_x, size_y * r, 1);
  matrix_scale(0.5625f, 1, 1);
  if (vertical) matrix_rotate(90, 0, 0, 1);
  bind_texture(font->texture, flags);
}

// Draws the text already formatted into draw_buffer, inside its own state push and pop.
void draw_formatted(const Font* font, float x, float y, int vertical, float angle, float size_x, float size_y,
                    float char_scale, int align, const float colours[][4], const float offsets[][3],
                    RenderFlags flags) {
  begin_text(font, x, y, vertical, angle, size_x, size_y, flags);
  draw_text_line(font, char_scale, align, colours, offsets, draw_buffer);
  pop_gl_state();
}

}  // namespace

void measure_font(Font* font, const unsigned char* rgb, int width, int height, const unsigned char cell_map[64]) {
  memset(font->widths, 0, sizeof font->widths);
  memset(font->glyph_uv, 0, sizeof font->glyph_uv);
  for (int row = 0; row < 8; row++)
    for (int column = 0; column < 8; column++) {
      // Entry 10 is row 1, column 2, with its corner at (0.25, 0.125). If a code appears twice in
      // the map, the later cell replaces the earlier one.
      int code = cell_map[column + row * 8];
      font->glyph_uv[code][0] = column * CELL_SIZE;
      font->glyph_uv[code][1] = row * CELL_SIZE;
      font->glyph_uv[code][2] = 0;
      measure_cell(font, rgb, width, height, row, column, code);
    }
}

Font* load_font(const char* image_path, const char* alpha_path, PixelFilter filter, const unsigned char cell_map[64]) {
  Font* font = static_cast<Font*>(calloc(1, sizeof(Font)));
  font->texture = load_texture(image_path, alpha_path, filter, 1, 1, 1, 0);
  int width = 0;
  int height = 0;
  // Decoded a second time because load_texture frees its pixels. Widths therefore come from the
  // colour image before the filter. If decoding returns null, widths and corners stay zero from
  // calloc.
  unsigned char* rgb = decode_jpeg(image_path, &width, &height);
  if (rgb) measure_font(font, rgb, width, height, cell_map);
  free(rgb);
  return font;
}

void draw_text_line(const Font* font, float char_scale, int align, const float colours[][4], const float offsets[][3],
                    const char* text) {
  // The measured sum is half the drawn length, so align 1 centres the text on the origin and align
  // 2 ends it there. With a sum of 3 the text is 6 long and shifts by -3 or -6.
  if (align != 0) matrix_translate(-measured_width(font, char_scale, text) * align, 0, 0);
  for (int i = 0; text[i]; i++) {
    int code = static_cast<unsigned char>(text[i]);
    float advance = 1;
    if (text[i] != ' ') {
      // colours and offsets are indexed by character position, spaces included, so they need an
      // entry for every character of the formatted text.
      if (colours) set_colour_v(colours[i]);
      if (i == 0) matrix_translate(1, 0, 0);
      // The push keeps this glyph's offset and centring out of the running pen position.
      matrix_push();
      if (offsets) matrix_translate(offsets[i][0], offsets[i][1], 0);
      float g = font->widths[code] + GLYPH_SPACING;
      // Puts the middle of the cell at g, half of the unscaled advance 2g. For a width of 0.45, g
      // is 0.5 and the quad shifts left by 0.5.
      matrix_translate(-(1 - g), 0, 0);
      draw_glyph(font, code);
      matrix_pop();
      advance = char_scale * g * 2;
    }
    matrix_translate(advance, 0, 0);
  }
  // Ends on white so that the last character's colour does not carry over into later drawing.
  set_colour(1, 1, 1, 1);
}

void draw_text(const Font* font, float x, float y, int vertical, float angle, float size_x, float size_y,
               float char_scale, int align, const float colours[][4], RenderFlags flags, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(draw_buffer, sizeof draw_buffer, format, args);
  va_end(args);
  draw_formatted(font, x, y, vertical, angle, size_x, size_y, char_scale, align, colours, nullptr, flags);
}

void draw_text_offsets(const Font* font, float x, float y, int vertical, float angle, float size, float char_scale,
                       int align, const float colours[][4], const float offsets[][3], RenderFlags flags,
                       const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(draw_buffer, sizeof draw_buffer, format, args);
  va_end(args);
  draw_formatted(font, x, y, vertical, angle, size, size, char_scale, align, colours, offsets, flags);
}

float text_width(const Font* font, float scale, float char_scale, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(width_buffer, sizeof width_buffer, format, args);
  va_end(args);
  // Doubles the half-unit sum to the drawn length before applying scale.
  return scale * measured_width(font, char_scale, width_buffer) * 2;
}
