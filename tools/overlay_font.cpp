// Glyph words of the overlay font and the atlas cut from them.
// Leans on nothing. Characters without a word (blank, punctuation but "@") stay blank.
#include "tools/overlay_font.h"

namespace {

// Turns a compact list of character codes and 32-bit glyph words into a byte atlas that text
// drawing can copy from. build_font_atlas() first spreads the list into a table indexed by
// character code, then unpacks each of the 256 entries into its own cell. Both arrays start
// zeroed, so text drawn before that call comes out blank.
struct Glyph {
  char code;
  uint32_t word;
};

constexpr Glyph GLYPHS[] = {
    {'0', 0x06AAAC00}, {'1', 0x04C44400}, {'2', 0x04248E00}, {'3', 0x0C242C00}, {'4', 0x08AE2200},
    {'5', 0x0E8C2C00}, {'6', 0x048CA400}, {'7', 0x0E244400}, {'8', 0x04A4A400}, {'9', 0x04A62400},
    {'@', 0x04AA8400}, {'A', 0x04AEAA00}, {'B', 0x0CACAC00}, {'C', 0x06888600}, {'D', 0x0CAAAC00},
    {'E', 0x0E8C8E00}, {'F', 0x0E8C8800}, {'G', 0x068AA600}, {'H', 0x0AAEAA00}, {'I', 0x04444400},
    {'J', 0x02222C00}, {'K', 0x0AACAA00}, {'L', 0x08888E00}, {'M', 0x0AEEAA00}, {'N', 0x0AEEEA00},
    {'O', 0x04AAA400}, {'P', 0x0CAC8800}, {'Q', 0x04AAA600}, {'R', 0x0CACAA00}, {'S', 0x0E8E2E00},
    {'T', 0x0E444400}, {'U', 0x0AAAA400}, {'V', 0x0AAA4400}, {'W', 0x0AAEEA00}, {'X', 0x0AA4AA00},
    {'Y', 0x0AA44400}, {'Z', 0x0E248E00}, {'a', 0x0426A600}, {'b', 0x088CA400}, {'c', 0x00068600},
    {'d', 0x0226A400}, {'e', 0x004E8600}, {'f', 0x02464440}, {'g', 0x0004A6C0}, {'h', 0x088CAA00},
    {'i', 0x04044400}, {'j', 0x04044480}, {'k', 0x088ACA00}, {'l', 0x04444200}, {'m', 0x000CEA00},
    {'n', 0x000CAA00}, {'o', 0x0004A400}, {'p', 0x0004AC80}, {'q', 0x0004A620}, {'r', 0x00068800},
    {'s', 0x00064C00}, {'t', 0x04644300}, {'u', 0x000AA600}, {'v', 0x000AA400}, {'w', 0x000AE600},
    {'x', 0x000A4A00}, {'y', 0x000A4400}, {'z', 0x000C4600},
};

constexpr int CELL = 8;

}  // namespace

uint32_t overlay_font[256];
uint8_t font_atlas[FONT_ATLAS_SIZE * FONT_ATLAS_SIZE];

void build_font_atlas() {
  // The cast keeps the index within 0 to 255 where plain char is signed.
  for (const Glyph& glyph : GLYPHS) overlay_font[static_cast<unsigned char>(glyph.code)] = glyph.word;
  for (int code = 0; code < 256; code++) {
    // Code 65 lands at left 8, top 32: column 1 and row 4 of the 16 x 16 cells.
    int left = (code % 16) * CELL;
    int top = (code / 16) * CELL;
    for (int row = 0; row < 8; row++)
      for (int column = 0; column < 4; column++) {
        // The top bit is the glyph's upper left pixel; row 2, column 1 reads bit 31 - 9 = 22.
        bool inked = (overlay_font[code] >> (31 - (4 * row + column))) & 1;
        // Only four of the eight columns are written; the rest keep their initial 0.
        font_atlas[(top + row) * FONT_ATLAS_SIZE + left + column] = inked ? 255 : 0;
      }
  }
}
