// Generator of the three cards shown over the show: the group logo, the title and the closing card.
// Leans on lettering.h (FreeType) and shapes.h for the strokes; writes 1024x512 colour JPEGs.
#include "common/picture_files.h"
#include "pictures/lettering.h"
#include "pictures/shapes.h"

// Cards are designed on a 16:9 canvas and stored squeezed to 1024x512: the engine stretches a card
// over the 16:9 picture, and a power-of-two image needs no padding, whose opaque white texels the
// clamped card edges would otherwise smear across the screen.
constexpr int CARD_WIDTH = 1024;
constexpr int CARD_HEIGHT = 576;
constexpr int STORED_HEIGHT = 512;

// Ice-blue logo: heavy capitals with a cold halo, a thin rule and a small line under it.
static Image logo_card()
{
    Image card = make_image(CARD_WIDTH, CARD_HEIGHT);
    TextStyle logo{{1.0f, 1.0f, 1.0f}, {0.55f, 0.8f, 1.0f}, {0.25f, 0.55f, 1.0f}, 7.0f, {0.1f, 0.2f, 0.6f}, 38.0f};
    draw_text_line(card, set_text(FONT_DISPLAY, "VORX", 230, 0.14f), CARD_WIDTH / 2, 330, logo);
    draw_stroke(card, rule_mask(CARD_WIDTH, CARD_HEIGHT, CARD_WIDTH / 2.0f, 378.5f, 300.0f, 1.6f),
                {0.45f, 0.7f, 1.0f}, 4.0f, 0.8f);
    TextStyle small{{0.75f, 0.85f, 1.0f}, {0.6f, 0.72f, 0.95f}, {0.2f, 0.4f, 0.9f}, 4.0f, {0, 0, 0}, 1.0f};
    draw_text_line(card, set_text(FONT_TEXT, "PRESENTS", 24, 0.6f), CARD_WIDTH / 2, 428, small);
    return card;
}

// Amber title inside the outline of the show's eye opening.
static Image title_card()
{
    Image card = make_image(CARD_WIDTH, CARD_HEIGHT);
    draw_stroke(card, lens_mask(CARD_WIDTH, CARD_HEIGHT, CARD_WIDTH / 2.0f, 288.0f, 470.0f, 170.0f, 1.8f),
                {1.0f, 0.55f, 0.25f}, 6.0f, 0.9f);
    TextStyle title{{1.0f, 0.97f, 0.9f}, {1.0f, 0.7f, 0.38f}, {1.0f, 0.45f, 0.15f}, 6.0f, {0.55f, 0.12f, 0.18f}, 34.0f};
    draw_text_line(card, set_text(FONT_DISPLAY, "UMBRAFOLD", 104, 0.11f), CARD_WIDTH / 2, 326, title);
    return card;
}

// Closing card: the title again, smaller, and one line to end the show.
static Image closing_card()
{
    Image card = make_image(CARD_WIDTH, CARD_HEIGHT);
    TextStyle title{{1.0f, 0.97f, 0.92f}, {0.95f, 0.75f, 0.55f}, {0.9f, 0.45f, 0.3f}, 5.0f, {0.4f, 0.12f, 0.3f}, 30.0f};
    draw_text_line(card, set_text(FONT_DISPLAY, "UMBRAFOLD", 84, 0.12f), CARD_WIDTH / 2, 272, title);
    draw_stroke(card, rule_mask(CARD_WIDTH, CARD_HEIGHT, CARD_WIDTH / 2.0f, 309.5f, 260.0f, 1.4f),
                {0.8f, 0.5f, 0.45f}, 4.0f, 0.7f);
    TextStyle line{{0.85f, 0.85f, 0.95f}, {0.7f, 0.72f, 0.9f}, {0.35f, 0.3f, 0.8f}, 4.0f, {0, 0, 0}, 1.0f};
    draw_text_line(card, set_text(FONT_TEXT, "the eye closes  -  thank you for watching", 26, 0.08f),
                   CARD_WIDTH / 2, 362, line);
    TextStyle group{{0.55f, 0.75f, 1.0f}, {0.45f, 0.6f, 0.95f}, {0.2f, 0.35f, 0.9f}, 4.0f, {0, 0, 0}, 1.0f};
    draw_text_line(card, set_text(FONT_TEXT, "VORX", 20, 0.6f), CARD_WIDTH / 2, 446, group);
    return card;
}

int main(int argc, char** argv)
{
    std::string directory = output_directory(argc, argv, "data");
    write_jpeg(resample_rows(logo_card(), STORED_HEIGHT), directory + "/vorx1.jpg");
    write_jpeg(resample_rows(title_card(), STORED_HEIGHT), directory + "/umbra1.jpg");
    write_jpeg(resample_rows(closing_card(), STORED_HEIGHT), directory + "/endscreen2.jpg");
    return 0;
}
