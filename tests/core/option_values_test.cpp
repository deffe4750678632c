// Option values both programs share: decimal digits only (no blanks, signs, other bases, exponents
// or words that the C library's parsers would take), sizes with digits on both sides, and moments
// up to the latest one an option may name.
#include "core/option_values.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionValues, WholeNumbersAreDigitsOnly) {
  const struct {
    const char* text;
    int ok;
    int value;
  } cases[] = {
      {"60", 1, 60}, {"1", 1, 1},    {"0060", 1, 60}, {"", 0, 0},    {" 60", 0, 0}, {"60 ", 0, 0},
      {"+60", 0, 0}, {"-1", 0, 0},   {"0x3c", 0, 0},  {"6e1", 0, 0}, {"0", 0, 0},   {"241", 0, 0},
      {"99999999999999999999", 0, 0},
  };
  for (const auto& c : cases) {
    int value = -7;
    EXPECT_EQ(parse_int_option(c.text, 1, 240, &value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : -7) << "'" << c.text << "'";
  }
}

TEST(OptionValues, SizesHaveDigitsOnBothSides) {
  const struct {
    const char* text;
    int ok;
  } cases[] = {
      {"1280x1024", 1},   {"64x36", 1},     {" 1280x 1024", 0}, {"+1280x+1024", 0}, {"1280 x1024", 0},
      {"1280x1024 ", 0},  {"0x10x20", 0},   {"1280X1024", 0},   {"x1024", 0},       {"1280x", 0},
      {"-64x36", 0},      {"64x36x2", 0},
  };
  for (const auto& c : cases) {
    int width = -7, height = -7;
    EXPECT_EQ(parse_size_option(c.text, 1, 65535, &width, &height), c.ok) << "'" << c.text << "'";
    if (!c.ok) {
      EXPECT_EQ(width + height, -14) << "'" << c.text << "'";
    }
  }
}

TEST(OptionValues, MomentsAreDecimal) {
  const struct {
    const char* text;
    int ok;
    double value;
  } cases[] = {
      {"20", 1, 20.0},
      {"20.5", 1, 20.5},
      {".25", 1, 0.25},
      {"7.", 1, 7.0},
      {"0.1", 1, 0.1},
      {"37.99999999", 1, 37.99999999},
      {"1000", 1, 1000.0},
      {"1000.1", 0, 0},
      {"0x10", 0, 0},
      {"0x1p4", 0, 0},
      {" 20", 0, 0},
      {"+20", 0, 0},
      {"-0", 0, 0},
      {"2e1", 0, 0},
      {"nan", 0, 0},
      {"inf", 0, 0},
      {".", 0, 0},
      {"", 0, 0},
      {"1.2.3", 0, 0},
  };
  for (const auto& c : cases) {
    double value = -7;
    EXPECT_EQ(parse_pattern_option(c.text, &value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : -7) << "'" << c.text << "'";
  }
}

}  // namespace
