// The sprite tables, built once.
// Leans on core/math.h for the generator.
#include "geometry/sprite_tables.h"

#include "core/math.h"

#include <cmath>

namespace {

SpriteTables tables;
bool tables_built = false;

void build_tables() {
  RandomState random = {0};
  for (int i = 0; i < SPRITE_STEPS; i++) {
    tables.random[i] = rand15(&random);
    double angle = (double)i / SPRITE_STEPS * 2 * M_PI - M_PI / 4;
    tables.sine[i] = (float)std::sin(angle);
    tables.cosine[i] = (float)std::cos(angle);
  }
  tables_built = true;
}

}  // namespace

const SpriteTables* sprite_tables() {
  if (!tables_built) build_tables();
  return &tables;
}
