// The 2D primitives probed in the letterboxed band of the window: fill_screen's depth test with a
// blend bit alone and without it, the overlay card mapping the texture's corner texels onto the
// viewport's corner pixels, and the primitives the show does not call.
// Leans on render/draw_2d.h, gl/gl_state.h, the render layer's state and the render GL fixture.
#include "render/draw_2d.h"

#include "core/scratch_pool.h"
#include "gl/draw.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"
#include "gl/texture.h"
#include "support/render_gl_fixture.h"
#include "texture/texture_create.h"

#include <GL/gl.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The band of a 1280 x 1024 window at L = 0.75.
constexpr int BAND_LEFT = 0, BAND_RIGHT = 1279, BAND_BOTTOM = 128, BAND_TOP = 895;

using Draw2dTest = RenderGlTest;

// Depth 0.25 (nearer than the fill's 0.5) in the left half of the band, 1.0 elsewhere.
void write_near_depth_on_the_left() {
  begin_2d(0);
  switch_on(SWITCH_DEPTH_TEST);
  set_depth_test(COMPARE_ALWAYS);
  set_depth_write(true);
  set_colour_mask(false, false, false, false);
  draw_begin(PRIM_QUADS);
  draw_vertex3(-1, -1, -0.5f);
  draw_vertex3(0, -1, -0.5f);
  draw_vertex3(0, 1, -0.5f);
  draw_vertex3(-1, 1, -0.5f);
  draw_end();
  set_colour_mask(true, true, true, true);
}

TEST_P(Draw2dTest, FillScreenWithMulAloneKeepsTheDepthTest) {
  reset_gl_state(opaque_black);
  fill_screen(1, 1, 1, 1, RF_NODEPTHTEST);
  write_near_depth_on_the_left();
  fill_screen(0.5f, 0.5f, 0.5f, 1, RF_MUL);
  expect_rgba(probe(320, 512), {255, 255, 255, 255});
  expect_rgba(probe(960, 512), {128, 128, 128, 255});
  const int depth = window_depth_byte(960, 512);
  if (depth >= 0) {
    EXPECT_NEAR(depth, 128, 1);
  }

  fill_screen(0.5f, 0.5f, 0.5f, 1, RF_MUL | RF_NODEPTHTEST);
  expect_rgba(probe(320, 512), {128, 128, 128, 255});
  expect_rgba(probe(960, 512), {64, 64, 64, 255});
  expect_rgba(probe(960, 50), {0, 0, 0, 0});
}

// A 4 x 4 texture whose texel (i, j) is (64 i, 64 j, 200, 255), sampled nearest.
class TextureOverlay : public RenderGlTest {
 protected:
  void SetUp() override {
    RenderGlTest::SetUp();
    std::vector<unsigned char> texels;
    for (int j = 0; j < 4; j++)
      for (int i = 0; i < 4; i++) texels.insert(texels.end(), {static_cast<unsigned char>(64 * i),
                                                                 static_cast<unsigned char>(64 * j), 200, 255});
    texture.name = new_texture_name();
    bind_texture_for_upload(&texture);
    upload_texture_level(0, 4, 4, texels.data());
    texture.scale_s = texture.scale_t = texture.scale_r = 1;
    texture.width = texture.height = 4;
    texture.flags = RF_NOMIPMAP;
    reset_gl_state(opaque_black);
  }
  void TearDown() override {
    glDeleteTextures(1, &texture.name);
    RenderGlTest::TearDown();
  }
  static Rgba texel(int i, int j) { return {64 * i, 64 * j, 200, 255}; }
  Texture texture = {};
};

TEST_P(TextureOverlay, ScaleOneMapsTheTextureCornersOntoTheViewportCorners) {
  draw_texture_overlay(&texture, 1, 1, 1, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(0, 0));
  expect_rgba(probe(BAND_RIGHT, BAND_BOTTOM), texel(3, 0));
  expect_rgba(probe(BAND_LEFT, BAND_TOP), texel(0, 3));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(3, 3));
  expect_rgba(probe(319, BAND_BOTTOM), texel(0, 0));
  expect_rgba(probe(320, BAND_BOTTOM), texel(1, 0));
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM - 1), {0, 0, 0, 0});
  EXPECT_EQ(current_state().saved.unit[0].enables & UNIT_2D, 0);
}

// At scale 2 the screen shows s and t from 0.25 to 0.75 only: the middle four texels.
TEST_P(TextureOverlay, ScaleTwoShowsOnlyTheMiddleOfTheTexture) {
  draw_texture_overlay(&texture, 1, 2, 2, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(1, 1));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(2, 2));
}

TEST_P(TextureOverlay, FlippedOverlayReversesT) {
  draw_texture_overlay_flipped(&texture, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(0, 3));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(3, 0));
}

const MatrixStack STACKS[] = {MATRIX_MODELVIEW, MATRIX_PROJECTION, MATRIX_TEXTURE};

std::vector<float> top_of(MatrixStack stack) {
  std::vector<float> m(16);
  matrix_read(stack, m.data());
  return m;
}

// Two marked levels on the state's save stack and on each matrix stack: an outer one (marker 1)
// and the one the call starts from (marker 2).
void push_marked_levels() {
  change_state().saved.fog_density = 1;
  save_state();
  change_state().saved.fog_density = 2;
  for (MatrixStack stack : STACKS) {
    matrix_mode(stack);
    matrix_identity();
    matrix_translate(1, 0, 0);
    matrix_push();
    matrix_translate(0, 1, 0);
  }
  matrix_mode(MATRIX_MODELVIEW);
}

// A call that left a level behind, or took one away, shows in the marker of the top or of the
// level below it.
void expect_marked_levels(const char* call) {
  SCOPED_TRACE(call);
  const std::vector<float> outer = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
  const std::vector<float> inner = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1};
  EXPECT_EQ(current_state().saved.fog_density, 2.0f);
  restore_state();
  EXPECT_EQ(current_state().saved.fog_density, 1.0f);
  for (MatrixStack stack : STACKS) {
    EXPECT_EQ(top_of(stack), inner) << "stack " << stack;
    matrix_mode(stack);
    matrix_pop();
    EXPECT_EQ(top_of(stack), outer) << "stack " << stack;
    matrix_identity();
  }
  matrix_mode(MATRIX_MODELVIEW);
}

// Two 4 x 4 textures of flat colours for the primitives the show does not call.
class UnusedPrimitives : public RenderGlTest {
 protected:
  void SetUp() override {
    RenderGlTest::SetUp();
    red = create_filled_texture(4, 4, 200, 0, 0, 255, 1, 1, 1, RF_NOMIPMAP);
    blue = create_filled_texture(4, 4, 0, 0, 100, 255, 1, 1, 1, RF_NOMIPMAP);
    reset_gl_state(opaque_black);
  }
  void TearDown() override {
    for (Texture* t : {red, blue}) {
      glDeleteTextures(1, &t->name);
      delete t;
    }
    RenderGlTest::TearDown();
  }
  Texture* red = nullptr;
  Texture* blue = nullptr;
};

// Each saving primitive leaves the state's save stack and every matrix stack as deep as it found
// them, and raises no GL error.
TEST_P(UnusedPrimitives, SavingPrimitivesLeaveTheStacksBalanced) {
  const float colour[4] = {0.5f, 0.5f, 0.5f, 1};
  const float values[512] = {}, divisors[512] = {1};
  std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"masked", [&] { draw_texture_overlay_masked(red, 0.5f, 1, 1, 0); }},
      {"scrolled", [&] { draw_texture_overlay_scrolled(red, 1, 0.1f, 0.2f, 0, 0); }},
      {"pair", [&] { draw_texture_pair_overlay(red, 0, blue, 0, RF_ADD, 1, 1, 1, 1, 0); }},
      {"pair zoomed", [&] { draw_texture_pair_zoomed(red, 0, blue, 0, RF_MUL, 1, 2, 2, 1, 1, 1, 1, 0); }},
      {"quad", [&] { draw_texture_quad(red, 1, 0.5f, 0.5f, 1, 0.1f, 0, 0, 0); }},
      {"quad plain", [&] { draw_texture_quad_plain(red, 0.5f, 0.5f, 1, 0.1f, 0, 0, 0); }},
      {"quad rotated", [&] { draw_texture_quad_rotated(red, 0.5f, 0.5f, 1, 0, 0, 0, 30, 0, 0, 1, 0); }},
      {"inset", [&] { draw_texture_inset(red, 1, 0.1f, 0); }},
      {"transformed", [&] { draw_texture_transformed(red, 0.1f, 0.2f, 1, 2, 2, 45, 0.5f, RF_ALPHA); }},
      {"fill polygon", [&] { fill_polygon(colour, 0); }},
      {"axes", [] { draw_axes(1); }},
      {"grid yz", [] { draw_grid_yz(0.5f); }},
      {"grid xz", [] { draw_grid_xz(0.5f); }},
      {"value graph", [&] { draw_value_graph(values, divisors, 0, 1); }},
  };
  for (const auto& call : calls) {
    push_marked_levels();
    call.second();
    expect_marked_levels(call.first);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << call.first;
  }
}

// Grey pow(1 - fade, gamma) of the first texture plus grey pow(fade, gamma) of the second.
TEST_P(UnusedPrimitives, CrossfadeAddsBothTexturesByTheirWeights) {
  crossfade_textures(red, blue, 0.25f, 1, 0);
  expect_rgba(probe(640, 512), {150, 0, 25, 255});
}

// The masked card is drawn where the texture's alpha passes the threshold: the filled textures
// are opaque, so GL_GREATER 0.5 draws them and GL_LEQUAL 0.5 draws nothing.
TEST_P(UnusedPrimitives, MaskedOverlayTestsTheTextureAlphaAndPutsTheAlphaFunctionBack) {
  draw_texture_overlay_masked(red, 0.5f, 1, 0, 0);
  expect_rgba(probe(640, 512), {0, 0, 0, 0});
  draw_texture_overlay_masked(red, 0.5f, 1, 1, 0);
  expect_rgba(probe(640, 512), {200, 0, 0, 255});
  EXPECT_EQ(current_state().alpha_function, COMPARE_ALWAYS);
}

TEST_P(UnusedPrimitives, DestinationAlphaFillAndMultiply) {
  fill_screen(1, 1, 1, 1, RF_NODEPTHTEST);
  push_gl_state();
  fill_alpha(0.5f, 0);
  pop_gl_state();
  expect_rgba(probe(640, 512), {255, 255, 255, 128});
  push_gl_state();
  multiply_by_dst_alpha();
  pop_gl_state();
  expect_rgba(probe(640, 512), {128, 128, 128, 128});
}

// The depth buffer after a clear to 1 reads as 255 with scale 1, spread to grey, and is drawn
// over the whole band.
TEST_P(UnusedPrimitives, ShowDepthBufferDrawsTheDepthAsGrey) {
  if (window_depth_byte(0, 0) < 0) GTEST_SKIP() << "this context cannot read the window's depth";
  Texture* depth = create_filled_texture(2048, 1024, 0, 0, 0, 0, 1, 1, 1, RF_NOMIPMAP);
  show_depth_buffer(fixture_display(), depth, 1);
  expect_rgba(probe(640, 512), {255, 255, 255, 255});
  EXPECT_EQ(scratch_in_use(), 0u);
  glDeleteTextures(1, &depth->name);
  delete depth;
}

TEST(BeatFlash, Values) {
  const struct {
    float t, amplitude, frequency, decay, expected;
  } cases[] = {
      {0, 0.8f, 2, 1, 0.8f},      {0.25f, 0.8f, 2, 1, 0.4f}, {0.5f, 0.8f, 2, 1, 0.8f},
      {0.25f, 0.8f, 2, 4, 0},     {0.1f, 0.8f, 2, -1, 0.8f}, {3, 1, 0.5f, 0.5f, 0.75f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(beat_flash(c.t, c.amplitude, c.frequency, c.decay), c.expected)
        << c.t << " " << c.frequency << " " << c.decay;
}

INSTANTIATE_GL_KINDS(Draw2dTest);
INSTANTIATE_GL_KINDS(TextureOverlay);
INSTANTIATE_GL_KINDS(UnusedPrimitives);

}  // namespace
