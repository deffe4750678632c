// Glyph measurement of bitmap fonts and text width, on generated atlas pixels.
#include "support/error_recorder.h"
#include "text/bitmap_font.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds measure_font synthetic RGB atlases with known ink columns and compares the widths and
// texture coordinates it stores in the font. The atlas is a grid of 8 by 8 cells, to which the
// fixture's map gives codes 48 to 111 row by row. The text width test measures no atlas and sets
// the widths by hand.
constexpr int SIZE = 256;
constexpr int CELL = SIZE / 8;

// Every cell inked from column first to column last (of the cell), all rows, red 200.
std::vector<unsigned char> atlas(int first, int last) {
  std::vector<unsigned char> rgb(SIZE * SIZE * 3, 0);
  for (int y = 0; y < SIZE; y++)
    for (int x = 0; x < SIZE; x++)
      if (x % CELL >= first && x % CELL <= last) rgb[(y * SIZE + x) * 3] = 200;
  return rgb;
}

struct FontTest : testing::Test {
  Font font = {};
  unsigned char cell_map[64];
  void SetUp() override {
    error_recorder_install();
    for (int i = 0; i < 64; i++) cell_map[i] = static_cast<unsigned char>('0' + i);
  }
};

TEST_F(FontTest, GlyphWidthIsTheInkedSpanOverTheCell) {
  std::vector<unsigned char> rgb = atlas(4, 27);
  measure_font(&font, rgb.data(), SIZE, SIZE, cell_map);
  EXPECT_TRUE(recorded_errors().empty());
  // The span is last minus first inked column: (27 - 4) / 32 = 0.71875, not 24 / 32.
  EXPECT_FLOAT_EQ(font.widths['0'], 0.71875f);
  EXPECT_FLOAT_EQ(font.glyph_uv['0' + 9][0], 0.125f);  // row 1, column 1
  EXPECT_FLOAT_EQ(font.glyph_uv['0' + 9][1], 0.125f);
  EXPECT_EQ(font.widths['~' + 1], 0) << "a code outside the map";
}

TEST_F(FontTest, InkBelowTheThresholdDoesNotCount) {
  std::vector<unsigned char> rgb = atlas(4, 27);
  // Column 2 of the atlas gets red just under the threshold; if it counted, the glyph would start
  // at 2 and measure 25 / 32.
  for (int y = 0; y < SIZE; y++) rgb[(y * SIZE + 2) * 3] = INK_THRESHOLD - 1;
  measure_font(&font, rgb.data(), SIZE, SIZE, cell_map);
  EXPECT_FLOAT_EQ(font.widths['0'], 0.71875f);
}

TEST_F(FontTest, CellWithoutAGlyphIsReported) {
  std::vector<unsigned char> rgb = atlas(4, 27);
  for (int y = 0; y < CELL; y++)
    for (int x = 0; x < CELL; x++) rgb[(y * SIZE + x) * 3] = 0;  // cell 0 empty
  // The message names the character code, 48 for '0', and -1 stands for a column that was not
  // found.
  EXPECT_FATAL(measure_font(&font, rgb.data(), SIZE, SIZE, cell_map),
               "les erreurs du not finding le start/end of font no 48, start=-1, end=-1");
}

TEST_F(FontTest, OneColumnGlyphIsReported) {
  std::vector<unsigned char> rgb = atlas(5, 5);
  // Start equal to end is refused too, since the span would be 0.
  EXPECT_FATAL(measure_font(&font, rgb.data(), SIZE, SIZE, cell_map),
               "les erreurs du not finding le start/end of font no 48, start=5, end=5");
}

TEST_F(FontTest, TextWidthCountsSpacesAsHalfAUnit) {
  font.widths['a'] = 0.5f;
  font.widths['b'] = 0.25f;
  // Each letter adds its width plus 0.05, the space a flat 0.5 without that gap, and the sum is
  // doubled.
  EXPECT_FLOAT_EQ(text_width(&font, 1, 1, "a b"), 2 * (0.5f + 0.05f + 0.5f + 0.25f + 0.05f));
  EXPECT_FLOAT_EQ(text_width(&font, 2, 0.5f, "%s", "ab"), 2 * 2 * 0.5f * (0.55f + 0.30f));
  EXPECT_FLOAT_EQ(text_width(&font, 1, 1, "\x01"), 2 * 0.05f) << "a character not in the map";
}

}  // namespace
