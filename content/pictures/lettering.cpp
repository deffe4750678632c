// Lettering for the cards and the banner: a line of text set with FreeType into a coverage mask.
// Leans on FreeType for outlines, kerning and anti-aliased rendering.
#include "pictures/lettering.h"

#include "common/output.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

// Turns a line of text into one coverage mask and paints it. set_text opens the font, place_glyphs
// renders each character and records its position, and merge_glyphs crops and combines the
// results; draw_text_line later lays the mask over an image. Glyph tops count upwards from the
// baseline while mask rows count downwards, so merging converts one into the other.
struct PlacedGlyph {
    Mask coverage;
    int left;
    int top;
};

// The copy is needed because FreeType reuses the slot's bitmap at the next load. Rows step by
// pitch, which can exceed the width.
static PlacedGlyph copy_bitmap(const FT_Bitmap& bitmap, int left, int top)
{
    PlacedGlyph glyph{make_mask((int)bitmap.width, (int)bitmap.rows), left, top};
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x)
            value_at(glyph.coverage, (int)x, (int)y) = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
    return glyph;
}

static std::vector<PlacedGlyph> place_glyphs(FT_Face face, const char* text, int pixel_size, float tracking)
{
    std::vector<PlacedGlyph> glyphs;
    long pen = 0;  // 26.6 fixed point
    FT_UInt previous = 0;
    for (size_t i = 0; i < std::strlen(text); ++i) {
        FT_UInt index = FT_Get_Char_Index(face, (unsigned char)text[i]);
        // Index 0 stands for no previous glyph or for a character the font lacks, and neither is
        // kerned.
        if (previous && index) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        // A glyph that fails to load is skipped without moving the pen.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) continue;
        FT_GlyphSlot slot = face->glyph;
        // The shift drops the fraction for drawing only; pen keeps it, so rounding does not build
        // up along the line.
        glyphs.push_back(copy_bitmap(slot->bitmap, (int)(pen >> 6) + slot->bitmap_left, slot->bitmap_top));
        // At size 25 and tracking 0.1 the extra is 160 units, or 2.5 pixels.
        pen += slot->advance.x + (long)std::lround(tracking * pixel_size * 64.0f);
        previous = index;
    }
    return glyphs;
}

static TextMask merge_glyphs(const std::vector<PlacedGlyph>& glyphs)
{
    int min_x = INT_MAX, max_x = INT_MIN, max_top = INT_MIN, min_bottom = INT_MAX;
    for (const PlacedGlyph& g : glyphs) {
        if (g.coverage.width == 0) continue;
        min_x = std::min(min_x, g.left);
        max_x = std::max(max_x, g.left + g.coverage.width);
        max_top = std::max(max_top, g.top);
        min_bottom = std::min(min_bottom, g.top - g.coverage.height);
    }
    // Without any ink the limits keep their starting values, and a one-pixel mask stands in for an
    // impossible size.
    if (min_x > max_x) return TextMask{make_mask(1, 1), 0};
    // With a highest top of 18 and a lowest bottom of -5 the mask has 23 rows, and its baseline is
    // 18.
    TextMask text{make_mask(max_x - min_x, max_top - min_bottom), max_top};
    for (const PlacedGlyph& g : glyphs)
        for (int y = 0; y < g.coverage.height; ++y)
            for (int x = 0; x < g.coverage.width; ++x) {
                float& v = value_at(text.mask, g.left - min_x + x, max_top - g.top + y);
                // Neighbouring glyphs can overlap, so their coverage is summed and capped at 1.
                v = std::min(1.0f, v + g.coverage.values[(size_t)y * g.coverage.width + x]);
            }
    return text;
}

TextMask set_text(const char* font_path, const char* text, int pixel_size, float tracking)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library)) fail_with_path("cannot start FreeType for", font_path);
    if (FT_New_Face(library, font_path, 0, &face)) fail_with_path("cannot open font", font_path);
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_size);
    // The placed glyphs hold their own copies of the pixels, so the face can be closed right after
    // this.
    TextMask result = merge_glyphs(place_glyphs(face, text, pixel_size, tracking));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}

void draw_text_line(Image& image, const TextMask& text, int cx, int baseline_y, const TextStyle& style)
{
    int x0 = cx - text.mask.width / 2;
    int y0 = baseline_y - text.baseline;
    add_glow(image, text.mask, x0, y0, style.haze_sigma, style.haze);
    add_glow(image, text.mask, x0, y0, style.glow_sigma, style.glow);
    for (int y = 0; y < text.mask.height; ++y) {
        // The lower bound of 1 prevents a division by zero for a mask one row high.
        Colour ink = mix_colour(style.ink_top, style.ink_bottom, (float)y / std::max(1, text.mask.height - 1));
        for (int x = 0; x < text.mask.width; ++x) {
            int tx = x + x0, ty = y + y0;
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
            float v = text.mask.values[(size_t)y * text.mask.width + x];
            Colour& p = pixel_at(image, tx, ty);
            p = mix_colour(p, ink, v);
        }
    }
}
