// Proportional bitmap text cut from a texture atlas of 8 x 8 glyph cells: the loader measures each
// glyph's inked width; text is formatted printf-style and drawn as textured quads in the 2D set-up.
// Leans on texture loading and binds and gl/gl_state.h. Formatted text longer than
// TEXT_BUFFER_SIZE - 1 characters is cut at the buffer, never written past it.
#pragma once

#include "gl/render_flags.h"
#include "gl/texture.h"
#include "texture/texture_create.h"

constexpr int TEXT_BUFFER_SIZE = 1024;
constexpr float GLYPH_SPACING = 0.05f;
constexpr int INK_THRESHOLD = 9;  // red values from this up count as ink

struct Font {
  Texture* texture;
  float widths[256];        // inked width per character code, as a fraction of the cell; 0 if unmapped
  float glyph_uv[256][3];   // top-left texture coordinates of the character's cell, and 0
};

// cell_map[column + row x 8] is the character code of that cell (row 0 at the top of the image).
Font* load_font(const char* image_path, const char* alpha_path, PixelFilter filter, const unsigned char cell_map[64]);
// Fills widths and glyph_uv from decoded RGB pixels; reports a cell without a glyph of two or more
// ink columns.
void measure_font(Font* font, const unsigned char* rgb, int width, int height, const unsigned char cell_map[64]);
void draw_text_line(const Font* font, float char_scale, int align, const float colours[][4], const float offsets[][3],
                    const char* text);
void draw_text(const Font* font, float x, float y, int vertical, float angle, float size_x, float size_y,
               float char_scale, int align, const float colours[][4], RenderFlags flags, const char* format, ...)
    __attribute__((format(printf, 12, 13)));
void draw_text_offsets(const Font* font, float x, float y, int vertical, float angle, float size, float char_scale,
                       int align, const float colours[][4], const float offsets[][3], RenderFlags flags,
                       const char* format, ...) __attribute__((format(printf, 12, 13)));
float text_width(const Font* font, float scale, float char_scale, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
