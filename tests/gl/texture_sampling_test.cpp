// Sampling set-up through bind_texture on the real driver: each flag word must give exactly the
// filters, wraps and coordinate generation read back from GL, whatever raster bits ride along.
#include "support/texture_gl_fixture.h"

#include "support/error_recorder.h"
#include "gl/texture.h"
#include "texture/texture_create.h"

#include <array>

namespace {

struct Sampling {
  GLint min_filter;
  GLint mag_filter;
  GLint wrap;
  std::array<bool, 4> generated;  // s, t, r, q
  GLint mode_st;                  // generation mode of s and t (when generated)
};

Sampling read_sampling() {
  Sampling s{};
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.min_filter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &s.mag_filter);
  GLint wrap_t = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrap);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
  EXPECT_EQ(wrap_t, s.wrap);
  const GLenum caps[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
  for (int i = 0; i < 4; i++) s.generated[i] = glIsEnabled(caps[i]);
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s.mode_st);
  GLint mode_t = 0;
  glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &mode_t);
  EXPECT_EQ(mode_t, s.mode_st);
  return s;
}

constexpr std::array<bool, 4> NONE = {false, false, false, false};
constexpr std::array<bool, 4> ST = {true, true, false, false};
constexpr std::array<bool, 4> STR = {true, true, true, false};
// Every raster and blend bit at once, and the mesh options' bits: none of them may reach the
// sampling.
constexpr RenderFlags RASTER_BITS = RF_NOCULL | RF_CULLFRONT | RF_NODEPTHTEST | RF_NODEPTHWRITE | RF_ADD | RF_MULINV |
                                    RF_MUL | RF_ALPHA | RF_INVALPHA | RF_SCREEN | RF_INVDST | RF_STENCILDEC |
                                    RF_ADDSIGNED | 0x01000000 | 0x02000000 | RF_EXCLUSION | RF_DSTALPHA |
                                    RF_INVDSTALPHA;

struct SamplingCase {
  const char* name;
  RenderFlags own;    // the texture's creation flags
  RenderFlags flags;  // the caller's
  Sampling expected;
};

const SamplingCase CASES[] = {
    {"linear mipmapped", 0, 0, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, NONE, 0}},
    {"trilinear", 0, RF_TRILINEAR, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, NONE, 0}},
    {"linear no mipmap", 0, RF_NOMIPMAP | RF_TRILINEAR, {GL_LINEAR, GL_LINEAR, GL_REPEAT, NONE, 0}},
    {"nearest mipmapped", 0, RF_NEAREST, {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT, NONE, 0}},
    {"nearest trilinear", 0, RF_NEAREST | RF_TRILINEAR, {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT, NONE, 0}},
    {"nearest no mipmap", 0, RF_NEAREST | RF_NOMIPMAP, {GL_NEAREST, GL_NEAREST, GL_REPEAT, NONE, 0}},
    {"clamp", 0, RF_CLAMP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP, NONE, 0}},
    {"own RF_NOMIPMAP wins", RF_NOMIPMAP, RF_TRILINEAR, {GL_LINEAR, GL_LINEAR, GL_REPEAT, NONE, 0}},
    {"own RF_NOMIPMAP, nearest", RF_NOMIPMAP, RF_NEAREST, {GL_NEAREST, GL_NEAREST, GL_REPEAT, NONE, 0}},
    {"raster bits ignored", 0, RASTER_BITS, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, NONE, 0}},
    {"sphere map", 0, RF_SPHEREMAP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_SPHERE_MAP}},
    {"sphere beats object and eye", 0, RF_SPHEREMAP | RF_OBJECTLINEAR | RF_EYELINEAR,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_SPHERE_MAP}},
    {"object linear", 0, RF_OBJECTLINEAR, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_OBJECT_LINEAR}},
    {"object beats eye", 0, RF_OBJECTLINEAR | RF_EYELINEAR,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_OBJECT_LINEAR}},
    {"eye linear", 0, RF_EYELINEAR, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_EYE_LINEAR}},
    {"eye beats cube", 0, RF_EYELINEAR | RF_CUBEMAP, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, ST, GL_EYE_LINEAR}},
    {"caller's cube map without support", 0, RF_CUBEMAP,
     {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, STR, GL_REFLECTION_MAP}},
    {"own cube map without support", RF_CUBEMAP | RF_NOMIPMAP, 0,
     {GL_LINEAR, GL_LINEAR, GL_REPEAT, STR, GL_REFLECTION_MAP}},
};

TEST_F(TextureGlTest, FlagWordsGiveTheirSamplingState) {
  for (const SamplingCase& c : CASES) {
    SCOPED_TRACE(c.name);
    Texture* t = create_filled_texture(2, 2, 10, 20, 30, 40, 1.0f, 1.0f, 1.0f, c.own);
    ASSERT_NE(t, nullptr);
    // A previous case's generation must not leak into this one.
    bind_texture(t, RF_SPHEREMAP | RF_CUBEMAP);
    bind_texture(t, c.flags);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), t->name);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    Sampling got = read_sampling();
    EXPECT_EQ(got.min_filter, c.expected.min_filter);
    EXPECT_EQ(got.mag_filter, c.expected.mag_filter);
    EXPECT_EQ(got.wrap, c.expected.wrap);
    EXPECT_EQ(got.generated, c.expected.generated);
    if (c.expected.generated[0]) {
      EXPECT_EQ(got.mode_st, c.expected.mode_st);
    }
    if (c.expected.generated[2]) {
      GLint mode_r = 0;
      glGetTexGeniv(GL_R, GL_TEXTURE_GEN_MODE, &mode_r);
      EXPECT_EQ(mode_r, GL_REFLECTION_MAP);
    }
  }
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureGlTest, ObjectLinearGeneratesSFromXAndTFromZ) {
  Texture* t = create_filled_texture(2, 2, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  bind_texture(t, RF_OBJECTLINEAR);
  GLfloat s_plane[4] = {};
  GLfloat t_plane[4] = {};
  glGetTexGenfv(GL_S, GL_OBJECT_PLANE, s_plane);
  glGetTexGenfv(GL_T, GL_OBJECT_PLANE, t_plane);
  EXPECT_EQ(std::vector<float>(s_plane, s_plane + 4), std::vector<float>({1, 0, 0, 0}));
  EXPECT_EQ(std::vector<float>(t_plane, t_plane + 4), std::vector<float>({0, 0, 1, 0}));
}

TEST_F(TextureGlTest, CreationKeepsOnlyTheMipmapAndCubeBits) {
  Texture* t = create_filled_texture(4, 2, 1, 2, 3, 4, 0.5f, 0.25f, 2.0f, 0xFFFFFFFFu);
  EXPECT_EQ(t->flags, RF_NOMIPMAP | RF_CUBEMAP);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 2);
  EXPECT_FLOAT_EQ(t->scale_s, 0.5f);
  EXPECT_FLOAT_EQ(t->scale_t, 0.25f);
  EXPECT_FLOAT_EQ(t->scale_r, 2.0f);
}

}  // namespace
