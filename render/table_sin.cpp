// Sine of full turns by linear interpolation in a 2048-entry table, filled on first use.
// Leans on the C math library for the table entries.
#include "render/math.h"

#include <cmath>

namespace {

constexpr int SIN_TABLE_SIZE = 2048;
constexpr double PI = 3.14159265358979323846;

float sin_table[SIN_TABLE_SIZE];
bool sin_table_filled = false;

void fill_sin_table() {
  for (int k = 0; k < SIN_TABLE_SIZE; k++)
    sin_table[k] = static_cast<float>(std::sin(k * (1.0 / SIN_TABLE_SIZE) * PI * 2));
  sin_table_filled = true;
}

}  // namespace

// Truncation toward zero makes f negative for negative turns; the formula then extrapolates the
// neighbouring segment, and the mask wraps negative indices into the table.
float table_sin(float turns) {
  if (!sin_table_filled) fill_sin_table();
  float c = turns * SIN_TABLE_SIZE;
  int i = static_cast<int>(c);
  double f = c - static_cast<float>(i);
  return static_cast<float>(f * sin_table[(i + 1) & (SIN_TABLE_SIZE - 1)] +
                            (1.0 - f) * sin_table[i & (SIN_TABLE_SIZE - 1)]);
}
