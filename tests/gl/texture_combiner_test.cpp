// The multi-texture binds on the real driver: the combine operations of the drawing state per mode
// bit, a cross-fade by vertex alpha probed in real pixels, the units and matrix mode every bind
// leaves behind, and texture-matrix operations on the right unit.
// Leans on gl/texture.h, gl/pipeline.h and the texture GL fixture.
#include "support/texture_gl_fixture.h"

#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"
#include "gl/texture.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "texture/texture_create.h"

#include <functional>
#include <vector>

namespace {

struct Combiner {
  CombineOp rgb;
  CombineOp alpha;
};

Combiner read_combiner(int unit) {
  const UnitRecord& u = current_state().saved.unit[unit];
  return {u.rgb, u.alpha};
}

void expect_combiner(int unit, CombineOp rgb, CombineOp alpha) {
  Combiner c = read_combiner(unit);
  EXPECT_EQ(c.rgb, rgb) << "unit " << unit;
  EXPECT_EQ(c.alpha, alpha) << "unit " << unit;
}

bool samples_2d(int unit) { return (current_state().saved.unit[unit].enables & UNIT_2D) != 0; }

Texture* solid(int r, int g, int b, int a) {
  return create_filled_texture(2, 2, r, g, b, a, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
}

// Unit 0 takes the texture times the vertex colour (the texture alone under a cross-fade); unit 1
// combines what unit 0 made (previous) with its texture.
TEST_F(TextureGlTest, PairSetsBothCombinersByModeBit) {
  struct Case {
    const char* name;
    RenderFlags mode;
    CombineOp unit0;
    CombineOp unit1;
  } cases[] = {
      {"none", 0, OP_TEXTURE_TIMES_COLOUR, OP_PREVIOUS},
      {"add", RF_ADD, OP_TEXTURE_TIMES_COLOUR, OP_PREVIOUS_PLUS_TEXTURE},
      {"mul", RF_MUL, OP_TEXTURE_TIMES_COLOUR, OP_PREVIOUS_TIMES_TEXTURE},
      {"signed add", RF_ADDSIGNED, OP_TEXTURE_TIMES_COLOUR, OP_PREVIOUS_PLUS_TEXTURE_SIGNED},
      {"alpha", RF_ALPHA, OP_TEXTURE, OP_MIX_BY_COLOUR_ALPHA},
      {"add wins over alpha, unit 0 still replaces", RF_ADD | RF_ALPHA, OP_TEXTURE, OP_PREVIOUS_PLUS_TEXTURE},
      {"mul wins over signed add", RF_MUL | RF_ADDSIGNED, OP_TEXTURE_TIMES_COLOUR, OP_PREVIOUS_TIMES_TEXTURE},
  };
  Texture* t0 = solid(255, 0, 0, 255);
  Texture* t1 = solid(0, 0, 255, 255);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bind_texture_pair(t0, 0, t1, 0, c.mode);
    expect_combiner(0, c.unit0, c.unit0);
    expect_combiner(1, c.unit1, c.unit1);
    EXPECT_TRUE(samples_2d(0));
    EXPECT_TRUE(samples_2d(1));
    EXPECT_EQ(current_state().saved.unit[1].bound[1], t1->name);
  }
}

TEST_F(TextureGlTest, SplitAndLayersTakeTheAlphaFunctionFromTheirOwnMode) {
  Texture* t0 = solid(255, 0, 0, 255);
  Texture* t1 = solid(0, 0, 255, 255);
  bind_texture_pair_split(t0, 0, t1, 0, RF_ALPHA, RF_ALPHA);
  EXPECT_EQ(read_combiner(0).rgb, OP_TEXTURE_TIMES_COLOUR);
  expect_combiner(1, OP_MIX_BY_COLOUR_ALPHA, OP_PREVIOUS);

  bind_texture_pair_split(t0, 0, t1, 0, RF_ADD, RF_MUL);
  expect_combiner(1, OP_PREVIOUS_PLUS_TEXTURE, OP_PREVIOUS_TIMES_TEXTURE);

  bind_texture_layers_split(t0, 0, t1, 0, t1, 0, nullptr, 0, RF_MUL, RF_ADDSIGNED, RF_ADD, RF_ADD, 0, 0);
  expect_combiner(1, OP_PREVIOUS_TIMES_TEXTURE, OP_PREVIOUS_PLUS_TEXTURE_SIGNED);
  expect_combiner(2, OP_PREVIOUS_PLUS_TEXTURE, OP_PREVIOUS_PLUS_TEXTURE);
  EXPECT_TRUE(samples_2d(2));
  EXPECT_FALSE(samples_2d(3)) << "a null layer switches its unit off";
  EXPECT_TRUE(recorded_texts().empty());
}

// Draws the full-screen quad in the window with the given vertex colour and reads the centre.
void draw_and_probe(const float colour[4], unsigned char rgba[4]) {
  switch_off(SWITCH_BLEND);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_ALPHA_TEST);
  switch_off(SWITCH_LIGHTING);
  set_viewport_rect(0, 0, 64, 64);
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
  set_colour_v(colour);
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

// Object-linear generation takes s from x and t from z: across the quad (x and y from -1 to 1, z
// 0) s repeats with x, and t stays 0 whatever y, so only row 0 shows.
TEST_F(TextureGlTest, ObjectLinearGeneratesSFromXAndTFromZ) {
  // Red and blue on row 0, green and white on row 1.
  unsigned char texels[16] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};
  Texture* t = create_texture_from_pixels(texels, 2, 2, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  bind_texture(t, RF_OBJECTLINEAR | RF_NEAREST | RF_NOMIPMAP);
  const float white[4] = {1, 1, 1, 1};
  unsigned char rgba[4];
  draw_and_probe(white, rgba);
  const struct {
    int x, y;
    int r, g, b;
  } probes[] = {{8, 48, 255, 0, 0}, {40, 48, 255, 0, 0}, {56, 16, 0, 0, 255}, {56, 48, 0, 0, 255}};
  for (const auto& p : probes) {
    gl_read_pixel(p.x, p.y, rgba);
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    expect_pixel(rgba, p.r, p.g, p.b, 255);
  }
  unbind_textures();
}

// GL_CLAMP under a linear filter takes in the (transparent black) border: at the quad's left edge
// the sample is 0.53 of texel 0 and 0.47 of the border, where a clamp to the edge would give the
// texel alone. In the middle of a row only the texels count.
TEST_F(TextureGlTest, ClampWithALinearFilterTakesInTheBorder) {
  std::vector<unsigned char> texels(4 * 4 * 4, 255);
  Texture* t = create_texture_from_pixels(texels.data(), 4, 4, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  const float white[4] = {1, 1, 1, 1};
  unsigned char rgba[4];
  for (RenderFlags flags : {RF_CLAMP, RF_CLAMP | RF_NEAREST}) {
    SCOPED_TRACE(flags & RF_NEAREST ? "nearest" : "linear");
    bind_texture(t, flags | RF_NOMIPMAP);
    draw_and_probe(white, rgba);
    expect_pixel(rgba, 255, 255, 255, 255);
    gl_read_pixel(0, 32, rgba);
    int edge = flags & RF_NEAREST ? 255 : 135;
    expect_pixel(rgba, edge, edge, edge, edge);
  }
  unbind_textures();
}

// The active unit of the drawing state, which the driver's must match.
int active_unit() {
  GLint driver_unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &driver_unit);
  int unit = current_state().saved.active_unit;
  EXPECT_EQ(driver_unit - GL_TEXTURE0, unit);
  return unit;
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
    select_unit(2);
    matrix_mode(MATRIX_PROJECTION);
    c.bind();
    EXPECT_EQ(active_unit(), 0);
    EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  }
  matrix_mode(MATRIX_MODELVIEW);
  unbind_textures();
  EXPECT_EQ(active_unit(), 0) << "unbind_textures";
  bind_texture_layer(2, t1, 0, RF_ADD, RF_ADD);
  EXPECT_EQ(active_unit(), 2) << "a single layer leaves its own unit active";
  select_unit(0);
  EXPECT_TRUE(recorded_texts().empty());
}

std::vector<float> texture_matrix(int unit) {
  const float* m = matrix_top(MATRIX_TEXTURE, unit);
  return std::vector<float>(m, m + 16);
}

std::vector<float> scale_translate(float sx, float sy, float tx, float ty) {
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

TEST_F(TextureGlTest, PairLoadsBothScalesAndMatrixOperationsPickTheirUnit) {
  Texture* t0 = create_filled_texture(2, 2, 0, 0, 0, 0, 0.5f, 0.25f, 1.0f, RF_NOMIPMAP);
  Texture* t1 = create_filled_texture(2, 2, 0, 0, 0, 0, 2.0f, 4.0f, 1.0f, RF_NOMIPMAP);
  bind_texture_pair(t0, 0, t1, 0, 0);
  EXPECT_EQ(texture_matrix(0), scale_translate(0.5f, 0.25f, 0, 0));
  EXPECT_EQ(texture_matrix(1), scale_translate(2.0f, 4.0f, 0, 0));

  // Unit 5 does not exist for these operations: it means unit 0. The translation comes first,
  // the bind's scale after it.
  matrix_mode(MATRIX_PROJECTION);
  texture_matrix_translate(5, 0.5f, 1.0f, 0.0f);
  EXPECT_EQ(current_matrix_mode(), MATRIX_PROJECTION) << "the caller's matrix mode is restored";
  matrix_mode(MATRIX_MODELVIEW);
  EXPECT_EQ(texture_matrix(0), scale_translate(0.5f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(texture_matrix(1), scale_translate(2.0f, 4.0f, 0, 0));

  texture_matrix_scale(1, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(texture_matrix(1), scale_translate(1.0f, 2.0f, 0, 0));
  EXPECT_EQ(active_unit(), 0);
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
