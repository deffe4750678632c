// The overlay font, its atlas and the canvas printing rules, without GL.
#include "gl/overlay_lines.h"
#include "tools/overlay_font.h"
#include "tools/stats_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct OverlayTest : testing::Test {
  void SetUp() override {
    build_font_atlas();
    stats_line = 0;
    text_line = 0;
  }
};

uint8_t atlas_at(int code, int row, int column) {
  return font_atlas[((code / 16) * 8 + row) * FONT_ATLAS_SIZE + (code % 16) * 8 + column];
}

// The glyph rows as strings of '#' and '.', four columns each.
std::string glyph_picture(int code) {
  std::string picture;
  for (int row = 0; row < 8; row++) {
    for (int column = 0; column < 4; column++) picture += atlas_at(code, row, column) ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

TEST_F(OverlayTest, AtlasCellsHoldTheGlyphBits) {
  EXPECT_EQ(glyph_picture('1'), "....\n.#..\n##..\n.#..\n.#..\n.#..\n....\n....\n");
  EXPECT_EQ(glyph_picture('T'), "....\n###.\n.#..\n.#..\n.#..\n.#..\n....\n....\n");
  EXPECT_EQ(glyph_picture('j'), "....\n.#..\n....\n.#..\n.#..\n.#..\n#...\n....\n");
  std::string blank;
  for (int row = 0; row < 8; row++) blank += "....\n";
  for (int code : {int{' '}, int{':'}, int{'.'}, 0, 255}) EXPECT_EQ(glyph_picture(code), blank) << code;
  for (int row = 0; row < 8; row++)
    for (int column = 4; column < 8; column++) EXPECT_EQ(atlas_at('A', row, column), 0) << "right half of a cell";
}

TEST_F(OverlayTest, LinesAreNinePixelsApartAndLongLinesWrapOntoTheNextRows) {
  stats_print("1");
  stats_print("1");
  EXPECT_EQ(stats_line, 2);
  // Row 1, column 1 of the glyph "1" on line 0, and the same pixel nine rows lower on line 1.
  EXPECT_EQ(stats_canvas[(1 * CANVAS_SIZE + 1) * 4], 255);
  EXPECT_EQ(stats_canvas[(10 * CANVAS_SIZE + 1) * 4 + 3], 255);
  stats_line = 0;
  std::string long_line(27, 'I');
  stats_print(long_line.c_str());
  // "I" is inked in column 1 of glyph rows 1 to 5. Character 25 lands at x = 126 of row 1;
  // character 26 would be at x = 131, which the linear index carries to x = 3 of the next row.
  EXPECT_EQ(stats_canvas[(1 * CANVAS_SIZE + 126) * 4], 255);
  EXPECT_EQ(stats_canvas[(2 * CANVAS_SIZE + 3) * 4], 255);
  EXPECT_EQ(stats_canvas[(1 * CANVAS_SIZE + 3) * 4], 0);
}

TEST_F(OverlayTest, TextCanvasStartsTwoPixelsIn) {
  overlay_printf("%d", 1);
  EXPECT_EQ(text_canvas[(1 * CANVAS_SIZE + 3) * 4], 255);
  EXPECT_EQ(text_canvas[(1 * CANVAS_SIZE + 1) * 4], 0);
  EXPECT_EQ(text_line, 1);
}

TEST_F(OverlayTest, TimeLineAndFrameRate) {
  char line[OVERLAY_LINE_LENGTH];
  format_time_line(line, 3.99f);
  EXPECT_STREQ(line, "time:  3.99  row:63");
  fps_frames = 0;
  fps_sum = 0;
  record_frame_time(5);  // the first frame measures nothing
  EXPECT_EQ(fps_frames, 1);
  EXPECT_EQ(fps_current, 0);
  record_frame_time(20);
  EXPECT_DOUBLE_EQ(fps_current, 50);
  EXPECT_DOUBLE_EQ(fps_average, 50);
  record_frame_time(0);
  EXPECT_TRUE(std::isinf(fps_current));
  EXPECT_TRUE(std::isinf(fps_average));
}

}  // namespace
