// Sampling set-up through bind_texture on the real driver: each flag word must give exactly the
// filters and wraps read back from GL and the coordinate generation of the drawing state, whatever
// raster bits ride along.
// Leans on gl/texture.h, gl/pipeline.h and the texture GL fixture.
#include "support/texture_gl_fixture.h"

#include "support/error_recorder.h"
#include "gl/pipeline.h"
#include "gl/texture.h"
#include "texture/texture_create.h"

#include <array>

namespace {

// Runs a table of flag words through bind_texture and compares the sampling state that results
// with the state each row expects. A row pairs the flags a texture is created with and the flags
// its caller binds it with, since both can decide the outcome. For each row the test makes a new
// texture, binds it twice and takes a snapshot, which joins what the driver reports for the bound
// texture with what the drawing state records for the active unit. A separate test covers which
// creation flags a texture keeps.
struct Sampling {
  GLint min_filter;
  GLint mag_filter;
  GLint wrap;
  std::array<bool, 3> generated;  // s, t, r
  TexGen mode;                    // generation mode (when generated)
};

// Reads whatever 2D texture is bound on the active unit, so the texture under test must be bound,
// with its unit still selected, before the call.
Sampling read_sampling() {
  Sampling s{};
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.min_filter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &s.mag_filter);
  GLint wrap_t = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrap);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
  // The snapshot has one wrap field for both axes, so T is compared with S here; a mismatch is
  // reported but does not stop the read.
  EXPECT_EQ(wrap_t, s.wrap);
  const SavedState& state = current_state().saved;
  const UnitRecord& unit = state.unit[state.active_unit];
  const uint8_t bits[3] = {GEN_S, GEN_T, GEN_R};
  // The results follow the s, t, r order of the bits array, the same order in which NONE, ST and
  // STR are written.
  for (int i = 0; i < 3; i++) s.generated[i] = (unit.gen_enables & bits[i]) != 0;
  s.mode = unit.gen;
  return s;
}

constexpr std::array<bool, 3> NONE = {false, false, false};
constexpr std::array<bool, 3> ST = {true, true, false};
constexpr std::array<bool, 3> STR = {true, true, true};
// Every raster and blend bit at once, and the mesh options' bits: none of them may reach the
// sampling.
constexpr RenderFlags RASTER_BITS = RF_NOCULL | RF_CULLFRONT | RF_NODEPTHTEST | RF_NODEPTHWRITE | RF_ADD | RF_MULINV |
                                    RF_MUL | RF_ALPHA | RF_INVALPHA | RF_SCREEN | RF_INVDST | RF_STENCILDEC |
                                    RF_ADDSIGNED | 0x01000000 | 0x02000000 | RF_EXCLUSION | RF_DSTALPHA |
                                    RF_INVDSTALPHA;

// The two flag words are kept apart so that a row can show which side a bit came from: RF_NOMIPMAP
// in own gives GL_LINEAR even when the caller asks for RF_TRILINEAR.
struct SamplingCase {
  const char* name;
  RenderFlags own;    // the texture's creation flags
  RenderFlags flags;  // the caller's
  Sampling expected;
};

// Rows that combine several generation flags pin down their precedence: sphere map, then object
// linear, then eye linear, then cube map. RF_EYELINEAR | RF_CUBEMAP, for example, expects ST with
// TEXGEN_EYE_LINEAR, not the STR of a reflection.
const SamplingCase CASES[] = {
    {"linear mipmapped", 0, 0, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"trilinear", 0, RF_TRILINEAR, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"linear no mipmap", 0, RF_NOMIPMAP | RF_TRILINEAR, {GL_LINEAR, GL_LINEAR, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"nearest mipmapped", 0, RF_NEAREST, {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"nearest trilinear", 0, RF_NEAREST | RF_TRILINEAR, {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"nearest no mipmap", 0, RF_NEAREST | RF_NOMIPMAP, {GL_NEAREST, GL_NEAREST, GL_REPEAT, NONE, TEXGEN_NONE}},
    // GL_CLAMP's border under a linear filter is the programs' to add: the texture clamps to its edge.
    {"clamp", 0, RF_CLAMP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, NONE, TEXGEN_NONE}},
    {"own RF_NOMIPMAP wins", RF_NOMIPMAP, RF_TRILINEAR, {GL_LINEAR, GL_LINEAR, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"own RF_NOMIPMAP, nearest", RF_NOMIPMAP, RF_NEAREST, {GL_NEAREST, GL_NEAREST, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"raster bits ignored", 0, RASTER_BITS, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, NONE, TEXGEN_NONE}},
    {"sphere map", 0, RF_SPHEREMAP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_SPHERE_MAP}},
    {"sphere beats object and eye", 0, RF_SPHEREMAP | RF_OBJECTLINEAR | RF_EYELINEAR,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_SPHERE_MAP}},
    {"object linear", 0, RF_OBJECTLINEAR, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_OBJECT_LINEAR}},
    {"object beats eye", 0, RF_OBJECTLINEAR | RF_EYELINEAR,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_OBJECT_LINEAR}},
    {"eye linear", 0, RF_EYELINEAR, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_EYE_LINEAR}},
    {"eye beats cube", 0, RF_EYELINEAR | RF_CUBEMAP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, TEXGEN_EYE_LINEAR}},
    {"caller's cube map without support", 0, RF_CUBEMAP,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, STR, TEXGEN_REFLECTION}},
    {"own cube map without support", RF_CUBEMAP | RF_NOMIPMAP, 0,
     {GL_LINEAR, GL_LINEAR, GL_REPEAT, STR, TEXGEN_REFLECTION}},
};

using TextureSamplingTest = TextureGlTest;

TEST_P(TextureSamplingTest, FlagWordsGiveTheirSamplingState) {
  for (const SamplingCase& c : CASES) {
    SCOPED_TRACE(c.name);
    // A new texture for each row starts with GL's default parameters, so no filter or wrap set for
    // an earlier row can make this one pass.
    Texture* t = create_filled_texture(2, 2, 10, 20, 30, 40, 1.0f, 1.0f, 1.0f, c.own);
    // This has to be an assertion that ends the test, because t->name is read below.
    ASSERT_NE(t, nullptr);
    // A previous case's generation must not leak into this one.
    bind_texture(t, RF_SPHEREMAP | RF_CUBEMAP);
    // This second bind is the one under test; the first left coordinate generation switched on, so
    // a row expecting NONE passes only if this bind switches it off.
    bind_texture(t, c.flags);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), t->name);
    // The driver query above answers for its active unit, while this looks at the record of unit
    // 0.
    EXPECT_NE(current_state().saved.unit[0].enables & UNIT_2D, 0);
    Sampling got = read_sampling();
    EXPECT_EQ(got.min_filter, c.expected.min_filter);
    EXPECT_EQ(got.mag_filter, c.expected.mag_filter);
    EXPECT_EQ(got.wrap, c.expected.wrap);
    EXPECT_EQ(got.generated, c.expected.generated);
    // The mode is compared only where s is generated, so the TEXGEN_NONE in the other rows is a
    // placeholder that is never checked.
    if (c.expected.generated[0]) {
      EXPECT_EQ(got.mode, c.expected.mode);
    }
  }
  EXPECT_TRUE(recorded_texts().empty());
  // GL holds an error until it is queried, so one check after the loop covers the binds of every
  // row.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(TextureSamplingTest, CreationKeepsOnlyTheMipmapAndCubeBits) {
  // All 32 flag bits are passed in, and only two may survive. Width and height differ, as do the
  // three scales, so swapped values would show.
  Texture* t = create_filled_texture(4, 2, 1, 2, 3, 4, 0.5f, 0.25f, 2.0f, 0xFFFFFFFFu);
  EXPECT_EQ(t->flags, RF_NOMIPMAP | RF_CUBEMAP);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 2);
  EXPECT_FLOAT_EQ(t->scale_s, 0.5f);
  EXPECT_FLOAT_EQ(t->scale_t, 0.25f);
  EXPECT_FLOAT_EQ(t->scale_r, 2.0f);
}

INSTANTIATE_GL_KINDS(TextureSamplingTest);

}  // namespace
