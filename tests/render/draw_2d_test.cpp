// The 2D primitives the show uses, probed in the letterboxed band of the window: fill_screen's
// depth test with a blend bit alone and without it, and the overlay card mapping the texture's
// corner texels onto the viewport's corner pixels.
// Leans on render/draw_2d.h, render/gl_state.h and the render GL fixture.
#include "render/draw_2d.h"

#include "render/gl_state.h"
#include "render_gl_fixture.h"

#include <GL/gl.h>

#include <vector>

namespace {

// The band of a 1280 x 1024 window at L = 0.75.
constexpr int BAND_LEFT = 0, BAND_RIGHT = 1279, BAND_BOTTOM = 128, BAND_TOP = 895;

using Draw2dTest = RenderGlTest;

// Depth 0.25 (nearer than the fill's 0.5) in the left half of the band, 1.0 elsewhere.
void write_near_depth_on_the_left() {
  begin_2d(0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glBegin(GL_QUADS);
  glVertex3f(-1, -1, -0.5f);
  glVertex3f(0, -1, -0.5f);
  glVertex3f(0, 1, -0.5f);
  glVertex3f(-1, 1, -0.5f);
  glEnd();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

TEST_F(Draw2dTest, FillScreenWithMulAloneKeepsTheDepthTest) {
  reset_gl_state(opaque_black);
  fill_screen(1, 1, 1, 1, RF_NODEPTHTEST);
  write_near_depth_on_the_left();
  fill_screen(0.5f, 0.5f, 0.5f, 1, RF_MUL);
  expect_rgba(probe(320, 512), {255, 255, 255, 255});
  expect_rgba(probe(960, 512), {128, 128, 128, 255});
  float depth = 0;
  glReadPixels(960, 512, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_NEAR(depth, 0.5f, 1e-4);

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
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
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

TEST_F(TextureOverlay, ScaleOneMapsTheTextureCornersOntoTheViewportCorners) {
  draw_texture_overlay(&texture, 1, 1, 1, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(0, 0));
  expect_rgba(probe(BAND_RIGHT, BAND_BOTTOM), texel(3, 0));
  expect_rgba(probe(BAND_LEFT, BAND_TOP), texel(0, 3));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(3, 3));
  expect_rgba(probe(319, BAND_BOTTOM), texel(0, 0));
  expect_rgba(probe(320, BAND_BOTTOM), texel(1, 0));
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM - 1), {0, 0, 0, 0});
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// At scale 2 the screen shows s and t from 0.25 to 0.75 only: the middle four texels.
TEST_F(TextureOverlay, ScaleTwoShowsOnlyTheMiddleOfTheTexture) {
  draw_texture_overlay(&texture, 1, 2, 2, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(1, 1));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(2, 2));
}

TEST_F(TextureOverlay, FlippedOverlayReversesT) {
  draw_texture_overlay_flipped(&texture, 1, RF_NEAREST);
  expect_rgba(probe(BAND_LEFT, BAND_BOTTOM), texel(0, 3));
  expect_rgba(probe(BAND_RIGHT, BAND_TOP), texel(3, 0));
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

}  // namespace
