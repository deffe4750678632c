// Tables the sprite builders share: 1024 random steps for fixed per-particle rotations, and the
// sine and cosine of the 1024 sprite angles. Built on first use and kept.
// Leans on core/math.h (the shared generator).
#pragma once

constexpr int SPRITE_STEPS = 1024;

struct SpriteTables {
  int random[SPRITE_STEPS];   // integer draws of the shared generator, 0..32767
  float sine[SPRITE_STEPS];   // of the angle i / 1024 full turns minus one eighth of a turn
  float cosine[SPRITE_STEPS];
};

// The random column comes from the shared generator started at seed 0, and the generator's seed
// is put back afterwards: the tables are the same in every run whenever they are first needed,
// and the scene that happens to need them first sees its own random sequence undisturbed.
const SpriteTables* sprite_tables();
