// The multi-texture binds on the real driver: combiner settings read back per mode bit, a cross-fade
// by vertex alpha probed in real pixels, the units and matrix mode every bind leaves behind, and
// texture-matrix operations on the right unit.
#include "support/texture_gl_fixture.h"

#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/texture.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "texture/texture_create.h"

#include <functional>

namespace {

GLint env(GLenum unit, GLenum name) {
  gl_active_texture_arb(unit);
  GLint value = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, name, &value);
  gl_active_texture_arb(GL_TEXTURE0);
  return value;
}

struct Combiner {
  GLint rgb;
  GLint alpha;
  GLint source2_rgb;  // only checked for GL_INTERPOLATE
};

Combiner read_combiner(GLenum unit) {
  return {env(unit, GL_COMBINE_RGB), env(unit, GL_COMBINE_ALPHA), env(unit, GL_SOURCE2_RGB)};
}

Texture* solid(int r, int g, int b, int a) {
  return create_filled_texture(2, 2, r, g, b, a, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
}

void expect_unit1_arguments() {
  EXPECT_EQ(env(GL_TEXTURE1, GL_SOURCE0_RGB), GL_PREVIOUS);
  EXPECT_EQ(env(GL_TEXTURE1, GL_OPERAND0_RGB), GL_SRC_COLOR);
  EXPECT_EQ(env(GL_TEXTURE1, GL_SOURCE0_ALPHA), GL_PREVIOUS);
  EXPECT_EQ(env(GL_TEXTURE1, GL_OPERAND0_ALPHA), GL_SRC_ALPHA);
  EXPECT_EQ(env(GL_TEXTURE1, GL_SOURCE1_RGB), GL_TEXTURE);
  EXPECT_EQ(env(GL_TEXTURE1, GL_SOURCE1_ALPHA), GL_TEXTURE);
}

TEST_F(TextureGlTest, PairSetsBothCombinersByModeBit) {
  struct Case {
    const char* name;
    RenderFlags mode;
    GLint unit0;  // GL_COMBINE_RGB of unit 0
    Combiner unit1;
  } cases[] = {
      {"none", 0, GL_MODULATE, {GL_REPLACE, GL_REPLACE, 0}},
      {"add", RF_ADD, GL_MODULATE, {GL_ADD, GL_ADD, 0}},
      {"mul", RF_MUL, GL_MODULATE, {GL_MODULATE, GL_MODULATE, 0}},
      {"signed add", RF_ADDSIGNED, GL_MODULATE, {GL_ADD_SIGNED, GL_ADD_SIGNED, 0}},
      {"alpha", RF_ALPHA, GL_REPLACE, {GL_INTERPOLATE, GL_INTERPOLATE, GL_PRIMARY_COLOR}},
      {"add wins over alpha, unit 0 still replaces", RF_ADD | RF_ALPHA, GL_REPLACE, {GL_ADD, GL_ADD, 0}},
      {"mul wins over signed add", RF_MUL | RF_ADDSIGNED, GL_MODULATE, {GL_MODULATE, GL_MODULATE, 0}},
  };
  Texture* t0 = solid(255, 0, 0, 255);
  Texture* t1 = solid(0, 0, 255, 255);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bind_texture_pair(t0, 0, t1, 0, c.mode);
    EXPECT_EQ(env(GL_TEXTURE0, GL_TEXTURE_ENV_MODE), GL_COMBINE);
    EXPECT_EQ(env(GL_TEXTURE0, GL_COMBINE_RGB), c.unit0);
    EXPECT_EQ(env(GL_TEXTURE0, GL_COMBINE_ALPHA), c.unit0);
    EXPECT_EQ(env(GL_TEXTURE0, GL_SOURCE0_RGB), GL_TEXTURE);
    if (c.unit0 == GL_MODULATE) {
      EXPECT_EQ(env(GL_TEXTURE0, GL_SOURCE1_RGB), GL_PRIMARY_COLOR);
    }
    EXPECT_EQ(env(GL_TEXTURE1, GL_TEXTURE_ENV_MODE), GL_COMBINE);
    Combiner unit1 = read_combiner(GL_TEXTURE1);
    EXPECT_EQ(unit1.rgb, c.unit1.rgb);
    EXPECT_EQ(unit1.alpha, c.unit1.alpha);
    if (c.unit1.rgb == GL_INTERPOLATE) {
      EXPECT_EQ(unit1.source2_rgb, GL_PRIMARY_COLOR);
      EXPECT_EQ(env(GL_TEXTURE1, GL_OPERAND2_RGB), GL_SRC_ALPHA);
      EXPECT_EQ(env(GL_TEXTURE1, GL_SOURCE2_ALPHA), GL_PRIMARY_COLOR);
    }
    expect_unit1_arguments();
  }
}

TEST_F(TextureGlTest, SplitAndLayersTakeTheAlphaFunctionFromTheirOwnMode) {
  Texture* t0 = solid(255, 0, 0, 255);
  Texture* t1 = solid(0, 0, 255, 255);
  bind_texture_pair_split(t0, 0, t1, 0, RF_ALPHA, RF_ALPHA);
  EXPECT_EQ(env(GL_TEXTURE0, GL_COMBINE_RGB), GL_MODULATE);
  Combiner unit1 = read_combiner(GL_TEXTURE1);
  EXPECT_EQ(unit1.rgb, GL_INTERPOLATE);
  EXPECT_EQ(unit1.alpha, GL_REPLACE);
  EXPECT_EQ(unit1.source2_rgb, GL_PRIMARY_COLOR);

  bind_texture_pair_split(t0, 0, t1, 0, RF_ADD, RF_MUL);
  unit1 = read_combiner(GL_TEXTURE1);
  EXPECT_EQ(unit1.rgb, GL_ADD);
  EXPECT_EQ(unit1.alpha, GL_MODULATE);

  bind_texture_layers_split(t0, 0, t1, 0, t1, 0, nullptr, 0, RF_MUL, RF_ADDSIGNED, RF_ADD, RF_ADD, 0, 0);
  unit1 = read_combiner(GL_TEXTURE1);
  EXPECT_EQ(unit1.rgb, GL_MODULATE);
  EXPECT_EQ(unit1.alpha, GL_ADD_SIGNED);
  Combiner unit2 = read_combiner(GL_TEXTURE2);
  EXPECT_EQ(unit2.rgb, GL_ADD);
  EXPECT_EQ(unit2.alpha, GL_ADD);
  gl_active_texture_arb(GL_TEXTURE2);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  gl_active_texture_arb(GL_TEXTURE3);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "a null layer switches its unit off";
  gl_active_texture_arb(GL_TEXTURE0);
  EXPECT_TRUE(recorded_texts().empty());
}

// Draws the full-screen quad in the window with the given vertex colour and reads the centre.
void draw_and_probe(const float colour[4], unsigned char rgba[4]) {
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LIGHTING);
  glViewport(0, 0, 64, 64);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4fv(colour);
  draw_fullscreen_quad();
  gl_read_pixel(32, 32, rgba);
}

void expect_pixel(const unsigned char got[4], int r, int g, int b, int a) {
  EXPECT_NEAR(got[0], r, 3);
  EXPECT_NEAR(got[1], g, 3);
  EXPECT_NEAR(got[2], b, 3);
  EXPECT_NEAR(got[3], a, 3);
}

TEST_F(TextureGlTest, AlphaModeInterpolatesByVertexAlphaWithoutTint) {
  Texture* t0 = solid(255, 0, 0, 255);
  Texture* t1 = solid(0, 0, 255, 51);
  unsigned char rgba[4];
  // unit 0 x alpha + unit 1 x (1 - alpha); the vertex RGB tints neither texture.
  bind_texture_pair(t0, 0, t1, 0, RF_ALPHA);
  const float quarter[4] = {0.5f, 0.5f, 0.5f, 0.25f};
  draw_and_probe(quarter, rgba);
  expect_pixel(rgba, 64, 0, 191, 102);
  const float full[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  draw_and_probe(full, rgba);
  expect_pixel(rgba, 255, 0, 0, 255);
  // Without RF_ALPHA unit 0 is tinted by the vertex colour first, then unit 1 adds.
  bind_texture_pair(t0, 0, t1, 0, RF_ADD);
  const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  draw_and_probe(half, rgba);
  expect_pixel(rgba, 128, 0, 255, 255);
  unbind_textures();
}

TEST_F(TextureGlTest, EveryBindLeavesUnitZeroActiveAndModelviewCurrent) {
  Texture* t0 = solid(1, 2, 3, 4);
  Texture* t1 = solid(5, 6, 7, 8);
  white_texture = solid(255, 255, 255, 255);
  struct Case {
    const char* name;
    std::function<void()> bind;
  } cases[] = {
      {"bind_texture", [&] { bind_texture(t0, 0); }},
      {"bind_texture_pair", [&] { bind_texture_pair(t0, 0, t1, 0, RF_ADD); }},
      {"bind_texture_pair_split", [&] { bind_texture_pair_split(t0, 0, t1, 0, RF_ALPHA, RF_MUL); }},
      {"bind_texture_layers", [&] { bind_texture_layers(t0, 0, t1, 0, t1, 0, t1, 0, RF_ADD, RF_MUL, 0); }},
      {"bind_texture_layers_split",
       [&] { bind_texture_layers_split(t0, 0, t1, 0, nullptr, 0, nullptr, 0, RF_ADD, RF_ADD, 0, 0, 0, 0); }},
      {"bind_texture_crossfade", [&] { bind_texture_crossfade(t0, RF_NOMIPMAP); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gl_active_texture_arb(GL_TEXTURE2);
    glMatrixMode(GL_PROJECTION);
    c.bind();
    GLint unit = 0;
    GLint mode = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(unit, GL_TEXTURE0);
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
  glMatrixMode(GL_MODELVIEW);
  unbind_textures();
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE0) << "unbind_textures";
  bind_texture_layer(2, t1, 0, RF_ADD, RF_ADD);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE2) << "a single layer leaves its own unit active";
  gl_active_texture_arb(GL_TEXTURE0);
  EXPECT_TRUE(recorded_texts().empty());
}

std::vector<float> texture_matrix(GLenum unit) {
  gl_active_texture_arb(unit);
  GLfloat m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  gl_active_texture_arb(GL_TEXTURE0);
  return std::vector<float>(m, m + 16);
}

std::vector<float> scale_translate(float sx, float sy, float tx, float ty) {
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

TEST_F(TextureGlTest, PairLoadsBothScalesAndMatrixOperationsPickTheirUnit) {
  Texture* t0 = create_filled_texture(2, 2, 0, 0, 0, 0, 0.5f, 0.25f, 1.0f, RF_NOMIPMAP);
  Texture* t1 = create_filled_texture(2, 2, 0, 0, 0, 0, 2.0f, 4.0f, 1.0f, RF_NOMIPMAP);
  bind_texture_pair(t0, 0, t1, 0, 0);
  EXPECT_EQ(texture_matrix(GL_TEXTURE0), scale_translate(0.5f, 0.25f, 0, 0));
  EXPECT_EQ(texture_matrix(GL_TEXTURE1), scale_translate(2.0f, 4.0f, 0, 0));

  // Unit 5 does not exist for these operations: it means unit 0. The translation comes first,
  // the bind's scale after it.
  matrix_mode(MATRIX_PROJECTION);
  texture_matrix_translate(5, 0.5f, 1.0f, 0.0f);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION) << "the caller's matrix mode is restored";
  EXPECT_EQ(current_matrix_mode(), MATRIX_PROJECTION);
  matrix_mode(MATRIX_MODELVIEW);
  EXPECT_EQ(texture_matrix(GL_TEXTURE0), scale_translate(0.5f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(texture_matrix(GL_TEXTURE1), scale_translate(2.0f, 4.0f, 0, 0));

  texture_matrix_scale(1, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(texture_matrix(GL_TEXTURE1), scale_translate(1.0f, 2.0f, 0, 0));
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE0);
}

// Each bind checks every texture it is given before it binds anything.
TEST_F(TextureGlTest, NullTexturesAreFatal) {
  Texture* t = solid(1, 1, 1, 1);
  bind_texture(t, 0);
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_FATAL(bind_texture(nullptr, 0), "error: NULL texture");
  EXPECT_FATAL(bind_texture_pair(nullptr, 0, t, 0, 0), "error: NULL texture");
  EXPECT_FATAL(bind_texture_pair_split(t, 0, nullptr, 0, 0, 0), "error: NULL texture");
  EXPECT_FATAL(bind_texture_layers(nullptr, 0, t, 0, t, 0, t, 0, 0, 0, 0), "error: NULL texture");
}

}  // namespace
