// Lettering for the cards and the banner: a line of text set with FreeType into a coverage mask.
// Leans on FreeType and on the open fonts that Debian packages (fonts-league-spartan, fonts-sora).
#pragma once

#include "common/image.h"

// League Spartan (SIL Open Font License 1.1): geometric capitals for the logo and the title.
constexpr const char* FONT_DISPLAY = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
constexpr const char* FONT_DISPLAY_LIGHT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraLight.otf";
// Sora (SIL Open Font License 1.1): light, wide letters for the small lines.
constexpr const char* FONT_TEXT = "/usr/share/fonts/opentype/sora/Sora-Light.otf";

// The mask is cropped to the ink; baseline is the mask row on which the letters stand.
struct TextMask {
    Mask mask;
    int baseline;
};

// Sets ASCII text at the given pixel size with the font's kerning; tracking adds that many
// em fractions between letters (0.1 = a tenth of the size).
TextMask set_text(const char* font_path, const char* text, int pixel_size, float tracking);

// How a line is lit: ink running from top to bottom colour, a tight glow and a wide haze around it.
struct TextStyle {
    Colour ink_top;
    Colour ink_bottom;
    Colour glow;
    float glow_sigma;
    Colour haze;
    float haze_sigma;
};

// Draws the text centred horizontally at cx with its baseline at y: haze and glow first, then the letters.
void draw_text_line(Image& image, const TextMask& text, int cx, int baseline_y, const TextStyle& style);
