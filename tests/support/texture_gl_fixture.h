// Shared set-up of the texture GL tests: the one context of the program, the error recorder, no
// loading bar, and read-back helpers for texture levels.
// Leans on tests/support/gl_context.h and the texture module.
#pragma once

#include "support/gl_kind_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Under TEST_F on the display's best context; TEST_P with INSTANTIATE_GL_KINDS on each kind.
struct TextureGlTest : GlKindTest {
  void SetUp() override;
};

struct LevelSize {
  int width;
  int height;
  bool operator==(const LevelSize& other) const { return width == other.width && height == other.height; }
};
inline void PrintTo(const LevelSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// Sizes of levels 0.. of the texture bound on the 2D target, up to the first undefined level.
std::vector<LevelSize> defined_levels();
// RGBA bytes of one level of the texture bound on the 2D target.
std::vector<unsigned char> read_level(int level);
