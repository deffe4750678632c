// The table behind table_sin, filled from the C math library while the program starts.
// Leans on core/math.h.
#include "core/math.h"

#include <cmath>

float sin_table[SIN_TABLE_SIZE];

namespace {

constexpr double PI = 3.14159265358979323846;

bool fill_sin_table() {
  for (int k = 0; k < SIN_TABLE_SIZE; k++)
    sin_table[k] = static_cast<float>(std::sin(k * (1.0 / SIN_TABLE_SIZE) * PI * 2));
  return true;
}

[[maybe_unused]] const bool sin_table_filled = fill_sin_table();

}  // namespace
