// The render-target stack under the real Mesa context: creation, push and pop with their
// framebuffers and viewports, the overflow and underflow guards, drawing a target with blending
// (probing the pixels), binding it on a unit, the completeness messages and the cube-map capture.
// Leans on gl/render_target.h, the EXT entry points and the render GL fixture.
#include "gl/render_target.h"
#include "gl/cubemap.h"

#include "app/app.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/read_back.h"
#include "gl/render_state.h"
#include "support/render_gl_fixture.h"
#include "support/error_recorder.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

GLint get_int(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// The viewport of the layer's state, which must be what the driver holds once handed over.
std::array<GLint, 4> viewport() {
  std::array<GLint, 4> layer_viewport, driver_viewport;
  read_viewport(layer_viewport.data());
  prepare_raster();
  glGetIntegerv(GL_VIEWPORT, driver_viewport.data());
  EXPECT_EQ(layer_viewport, driver_viewport);
  return layer_viewport;
}

// Binds a texture of ours on the active unit through the layer, so its record of the bindings holds.
void bind_own_texture(int kind, GLuint texture) { bind_unit_texture(current_state().saved.active_unit, kind, texture); }

GLint bound_framebuffer() { return get_int(GL_FRAMEBUFFER_BINDING_EXT); }

void texture_filters(GLuint texture, GLint* min_filter, GLint* mag_filter) {
  bind_own_texture(1, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
}

const std::array<GLint, 4> SCREEN_BAND = {0, 128, 1280, 768};

// Targets made by a test are released afterwards, GL objects and records alike, so that the
// program ends with nothing of them left over.
class RenderTargetTest : public RenderGlTest {
 protected:
  void TearDown() override {
    while (target_depth > 0) pop_render_target();
    for (RenderTarget* target : made) {
      glDeleteFramebuffers(1, &target->fbo);
      glDeleteRenderbuffers(1, &target->depth_rb);
      glDeleteTextures(1, &target->color_tex);
      delete target;
    }
    RenderGlTest::TearDown();
  }
  RenderTarget* make_target(int width, int height) {
    made.push_back(create_render_target(width, height));
    return made.back();
  }
  std::vector<RenderTarget*> made;
};

TEST_P(RenderTargetTest, CreationMakesACompleteTarget) {
  RenderTarget* target = make_target(64, 32);
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_EQ(target->width, 64);
  EXPECT_EQ(target->height, 32);
  EXPECT_EQ(bound_framebuffer(), 0);
  GLint min_filter = 0, mag_filter = 0, width = 0;
  texture_filters(target->color_tex, &min_filter, &mag_filter);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(min_filter, GL_NEAREST);
  EXPECT_EQ(mag_filter, GL_NEAREST);
  EXPECT_EQ(width, 64);
  glBindRenderbuffer(GL_RENDERBUFFER_EXT, target->depth_rb);
  GLint depth_bits = 0;
  glGetRenderbufferParameteriv(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_DEPTH_SIZE_EXT, &depth_bits);
  EXPECT_GT(depth_bits, 0);
}

// The depth of a target read back scaled about the far plane, on OpenGL ES through a depth texture,
// leaving the framebuffer, the viewport and the drawing state as they were.
TEST_P(RenderTargetTest, DepthReadBackScalesAboutTheFarPlane) {
  constexpr int W = 64, H = 32;
  RenderTarget* target = make_target(W, H);
  push_render_target(target);
  prepare_raster();
  glClearDepthf(0.75f);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepthf(1);
  const GLint framebuffer = bound_framebuffer();
  const std::array<GLint, 4> viewport_before = viewport();
  const PipelineRecord state_before = current_state();
  const struct {
    float scale;
    int byte;
  } cases[] = {{1, 191}, {1.5f, 159}, {5, 0}};
  for (const auto& c : cases) {
    std::vector<unsigned char> depth(W * H, 7);
    ASSERT_TRUE(read_depth_bytes(W, H, c.scale, depth.data()));
    EXPECT_EQ(std::count(depth.begin(), depth.end(), c.byte), W * H) << "scale " << c.scale;
  }
  EXPECT_EQ(bound_framebuffer(), framebuffer);
  EXPECT_EQ(viewport(), viewport_before);
  EXPECT_EQ(memcmp(&current_state(), &state_before, sizeof state_before), 0);
  pop_render_target();
}

TEST_P(RenderTargetTest, PushPushPopReturnsToTheFirstAndTheLastPopToTheBand) {
  RenderTarget* a = make_target(64, 32);
  RenderTarget* b = make_target(16, 8);
  push_render_target(a);
  push_render_target(b);
  EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(b->fbo));
  EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 16, 8}));
  pop_render_target();
  EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(a->fbo));
  EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 64, 32}));
  pop_render_target();
  EXPECT_EQ(target_depth, 0);
  EXPECT_EQ(bound_framebuffer(), 0);
  EXPECT_EQ(viewport(), SCREEN_BAND);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(RenderTargetTest, OverflowAndUnderflowAreFatal) {
  RenderTarget* a = make_target(8, 8);
  RenderTarget* b = make_target(4, 4);
  for (int i = 0; i < TARGET_STACK_SIZE - 2; i++) push_render_target(b);
  push_render_target(a);
  EXPECT_EQ(target_depth, TARGET_STACK_SIZE - 1);
  EXPECT_TRUE(recorded_texts().empty());
  EXPECT_FATAL(push_render_target(b), "fbo stack overflow");
  while (target_depth > 0) pop_render_target();
  EXPECT_FATAL(pop_render_target(), "fbo stack underflow");
}

// Source texel (204, 102, 51, 255) over a blue destination.
class DrawRenderTarget : public RenderTargetTest {
 protected:
  void SetUp() override {
    RenderTargetTest::SetUp();
    source = make_target(8, 8);
    destination = make_target(8, 8);
    push_render_target(source);
    clear_to(0.8f, 0.4f, 0.2f, 1);
    pop_render_target();
    push_render_target(destination);
    clear_to(0, 0, 1, 1);
  }
  RenderTarget* source = nullptr;
  RenderTarget* destination = nullptr;
};

TEST_P(DrawRenderTarget, AlphaBlendsHalfOfTheSourceOverTheDestination) {
  draw_render_target(source, 0.5f, RF_ALPHA);
  expect_rgba(probe(4, 4), {102, 51, 153, 191});
}

TEST_P(DrawRenderTarget, FlagsZeroWritesADarkenedCopyWithoutBlending) {
  draw_render_target(source, 0.5f, 0);
  expect_rgba(probe(4, 4), {102, 51, 26, 128});
}

TEST_P(DrawRenderTarget, FiltersAreNearestAgainAndStateIsRestored) {
  switch_on(SWITCH_DEPTH_TEST);
  switch_on(SWITCH_CULL_FACE);
  draw_render_target(source, 1, RF_ADD);
  GLint min_filter = 0, mag_filter = 0;
  texture_filters(source->color_tex, &min_filter, &mag_filter);
  EXPECT_EQ(min_filter, GL_NEAREST);
  EXPECT_EQ(mag_filter, GL_NEAREST);
  const SavedState& s = current_state().saved;
  EXPECT_TRUE(s.depth_test);
  EXPECT_TRUE(s.cull);
  EXPECT_EQ(s.unit[0].enables & UNIT_2D, 0);
  prepare_raster();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  expect_rgba(probe(4, 4), {204, 102, 255, 255});
}

TEST_F(RenderTargetTest, BindLeavesItsUnitSelectedWithTheTargetTexture) {
  RenderTarget* target = make_target(8, 8);
  bind_render_target(target, 2, RF_CLAMP);
  EXPECT_EQ(get_int(GL_ACTIVE_TEXTURE), GL_TEXTURE2);
  const UnitRecord& unit = current_state().saved.unit[2];
  EXPECT_EQ(current_state().saved.active_unit, 2);
  EXPECT_NE(unit.enables & UNIT_2D, 0);
  EXPECT_EQ(unit.bound[1], target->color_tex);
  EXPECT_EQ(get_int(GL_TEXTURE_BINDING_2D), static_cast<GLint>(target->color_tex));
  GLint min_filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
  EXPECT_EQ(min_filter, GL_LINEAR);
  EXPECT_EQ(unit.rgb, OP_TEXTURE_TIMES_COLOUR);
  EXPECT_EQ(unit.alpha, OP_TEXTURE_TIMES_COLOUR);
  EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  switch_off(SWITCH_TEXTURE_2D);
  select_unit(0);
}

void attach_rgba_texture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  bind_own_texture(1, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
}

void attach_renderbuffer(GLenum format, GLenum attachment) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER_EXT, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER_EXT, format, 4, 4);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, buffer);
}

// Builds a framebuffer with the given attachments and returns what the check reports for it.
// Builds a framebuffer with the given attachments and checks it.
void check_built(void (*build)()) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, fbo);
  build();
  check_framebuffer_status();
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  glDeleteFramebuffers(1, &fbo);
}

void attach_blank_texture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  bind_own_texture(1, texture);
  glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
}

void attach_separate_depth_and_stencil() {
  attach_rgba_texture();
  attach_renderbuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT_EXT);
  attach_renderbuffer(GL_STENCIL_INDEX8_EXT, GL_STENCIL_ATTACHMENT_EXT);
}

void attach_nothing() {}

// Mesa reports missing and incomplete attachments and refuses separate depth and stencil
// renderbuffers; the other statuses cannot be provoked on this driver.
TEST_F(RenderTargetTest, CompletenessMessagesOfStatusesTheDriverGives) {
  EXPECT_FATAL(check_built(attach_nothing), "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n");
  EXPECT_FATAL(check_built(attach_blank_texture), "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT\n");
  EXPECT_FATAL(check_built(attach_separate_depth_and_stencil), "GL_FRAMEBUFFER_UNSUPPORTED_EXT\n");
  check_built(attach_rgba_texture);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST(FramebufferStatusText, EveryStatusHasItsOwnText) {
  const struct {
    GLenum status;
    const char* text;
  } cases[] = {
      {0x8CD6, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT\n"},
      {0x8CD7, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n"},
      {0x8CD9, "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT\n"},
      {0x8CDA, "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT\n"},
      {0x8CDB, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT\n"},
      {0x8CDC, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT\n"},
      {0x8CDD, "GL_FRAMEBUFFER_UNSUPPORTED_EXT\n"},
      {0x8CD8, "UNKNWON\n"},
      {0, "UNKNWON\n"},
  };
  EXPECT_EQ(framebuffer_status_text(0x8CD5), nullptr);
  for (const auto& c : cases) EXPECT_STREQ(framebuffer_status_text(c.status), c.text) << std::hex << c.status;
}

struct CaptureLog {
  int calls = 0;
  bool arguments_ok = true;
  Texture* cube = nullptr;
};

// Each face is filled with its own grey level, so the copies show which face got which view.
void fill_face(void* user, void* user_again, int a, int b, int faces, Texture* cube) {
  CaptureLog* log = static_cast<CaptureLog*>(user);
  if (user_again != user || a != 0 || b != 0 || faces != 6 || cube != log->cube) log->arguments_ok = false;
  float grey = (log->calls + 1) * 40 / 255.0f;
  set_clear_colour(grey, grey, grey, 1);
  clear_colour_buffer();
  log->calls += 1;
}

TEST_F(RenderTargetTest, CubemapCaptureCopiesOneViewIntoEachFace) {
  Texture* cube = create_noise_cubemap(16);
  EXPECT_EQ(cube->flags, RF_CUBEMAP | RF_NOMIPMAP);
  EXPECT_EQ(cube->width, 16);
  CaptureLog log;
  log.cube = cube;
  set_viewport();
  capture_cubemap_saved(cube, &log, fill_face, 1, 2, 3, 0.1f, 100);
  EXPECT_EQ(log.calls, 6);
  EXPECT_TRUE(log.arguments_ok);
  EXPECT_EQ(viewport(), SCREEN_BAND);
  bind_own_texture(3, cube->name);
  std::vector<unsigned char> texels(16 * 16 * 4);
  for (int face = 0; face < 6; face++) {
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], (face + 1) * 40) << face;
    EXPECT_EQ(texels[texels.size() - 4], (face + 1) * 40) << face;
  }
  bind_own_texture(3, 0);
  glDeleteTextures(1, &cube->name);
  delete cube;
}

// Targets are made, stacked and drawn alike on every kind of context.
INSTANTIATE_GL_KINDS(RenderTargetTest);
INSTANTIATE_GL_KINDS(DrawRenderTarget);

}  // namespace
