// Shared set-up of the render GL tests: the program's one context with the render-target stack
// made, the screen size of the window, the loading bar off, the default state, and pixel probes;
// on the context kind the test asks for.
// Leans on tests/support/gl_context.h and the render module.
#pragma once

#include "core/display_settings.h"
#include "support/gl_kind_test.h"

#include <array>

// Under TEST_F on the display's best context; TEST_P with INSTANTIATE_GL_KINDS on each kind.
struct RenderGlTest : GlKindTest {
  void SetUp() override;
  void TearDown() override;
};

// The settings each test's screen starts from: the window's size, the 4:3 aspect's letterbox, no
// anti-aliasing. A test that draws on another screen hands set_screen its own copy.
DisplaySettings fixture_display();
// The window's size as the test context opened it (1280 x 1024 under the Xvfb screen).
int window_width();
int window_height();

typedef std::array<int, 4> Rgba;
// RGBA bytes of one pixel of the current read buffer.
Rgba probe(int x, int y);
// The window's depth at a pixel as a byte (scale 1: round(255 d)), through the render layer's
// depth read-back; -1 where the context cannot read the window's depth (OpenGL ES beside a 32-bit
// integer depth buffer, the kind this X server gives).
int window_depth_byte(int x, int y);
// Each channel within 3 of the expected value, as llvmpipe rounds.
void expect_rgba(const Rgba& actual, const Rgba& expected);
