// The built-in 4 x 8 pixel font of the developer overlays and its 128 x 128 atlas.
// Leans on nothing; a glyph word's bit 31 - (4 x row + column) is set where the glyph is inked.
#pragma once

#include <cstdint>

constexpr int FONT_ATLAS_SIZE = 128;

extern uint32_t overlay_font[256];
extern uint8_t font_atlas[FONT_ATLAS_SIZE * FONT_ATLAS_SIZE];

// Character c owns the 8 x 8 cell at ((c mod 16) x 8, (c div 16) x 8); its glyph fills the cell's
// left four columns with 255 where inked, else 0.
void build_font_atlas();
