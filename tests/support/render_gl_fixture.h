// Shared set-up of the render GL tests: the program's one context with the render-target stack
// made, the screen size of the window, the loading bar off, the default state, and pixel probes.
// Leans on tests/support/gl_context.h and the render module.
#pragma once

#include <gtest/gtest.h>

#include <array>

struct RenderGlTest : testing::Test {
  void SetUp() override;
  void TearDown() override;
};

// The window's size as the test context opened it (1280 x 1024 under the Xvfb screen).
int window_width();
int window_height();

typedef std::array<int, 4> Rgba;
// RGBA bytes of one pixel of the current read buffer.
Rgba probe(int x, int y);
// Each channel within 3 of the expected value, as llvmpipe rounds.
void expect_rgba(const Rgba& actual, const Rgba& expected);
