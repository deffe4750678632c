// Render flags and GL state under the real Mesa context: the raster bits and the blend priority,
// the stencil bit, the 2D set-up, the resets (probing pixels), the letterboxed viewport, the loading
// bar and the two checks. What every context kind has is read back with glGet once the layer has
// handed it to the driver; the rest (alpha test, lighting, texturing, matrices) from the layer's
// own drawing state.
// Leans on gl/render_flags.h, gl/gl_state.h, gl/pipeline.h and the render GL fixture.
#include "gl/gl_state.h"
#include "render/loading_bar.h"

#include "core/display_settings.h"
#include "gl/draw.h"
#include "gl/gl_procs.h"
#include "gl/matrix_stack.h"
#include "gl/overlay_lines.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"
#include "gl/render_flags.h"
#include "support/render_gl_fixture.h"
#include "shown_pixels.h"
#include "support/error_recorder.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

GLint get_int(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool enabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

// The viewport of the layer's state, which must be what the driver holds once handed over.
std::array<GLint, 4> layer_and_driver_viewport() {
  std::array<GLint, 4> layer_viewport, driver_viewport;
  read_viewport(layer_viewport.data());
  prepare_raster();
  glGetIntegerv(GL_VIEWPORT, driver_viewport.data());
  EXPECT_EQ(layer_viewport, driver_viewport);
  return layer_viewport;
}

// Every raster setting set to what no flag word produces, and handed to the driver, so each case
// shows what it sets.
void scramble_raster_state() {
  PipelineRecord& r = change_state();
  r.saved.cull = false;
  r.saved.cull_front = true;
  r.saved.depth_test = false;
  r.saved.depth_write = false;
  r.saved.depth_function = COMPARE_ALWAYS;
  r.saved.alpha_test = true;
  r.alpha_function = COMPARE_NEVER;
  r.alpha_reference = 0.5f;
  r.saved.blend = true;
  r.blend_source = BLEND_DST_ALPHA;
  r.blend_destination = BLEND_SRC_COLOUR;
  prepare_raster();
}

struct RasterCase {
  RenderFlags flags;
  bool cull;
  GLint cull_face;
  bool depth_test;
  bool depth_write;
  GLint depth_func;
  bool blend;
  GLint source;
  GLint destination;
  bool alpha_test;
};

void expect_raster(const RasterCase& c) {
  SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
  prepare_raster();
  EXPECT_EQ(enabled(GL_CULL_FACE), c.cull);
  if (c.cull) {
    EXPECT_EQ(get_int(GL_CULL_FACE_MODE), c.cull_face);
  }
  EXPECT_EQ(enabled(GL_DEPTH_TEST), c.depth_test);
  EXPECT_EQ(get_int(GL_DEPTH_WRITEMASK) == GL_TRUE, c.depth_write);
  EXPECT_EQ(get_int(GL_DEPTH_FUNC), c.depth_func);
  EXPECT_EQ(enabled(GL_BLEND), c.blend);
  if (c.blend) {
    EXPECT_EQ(get_int(GL_BLEND_SRC_RGB), c.source);
    EXPECT_EQ(get_int(GL_BLEND_DST_RGB), c.destination);
  }
  const PipelineRecord& r = current_state();
  EXPECT_EQ(r.saved.alpha_test, c.alpha_test);
  if (c.alpha_test) {
    EXPECT_EQ(r.alpha_function, COMPARE_GREATER);
    EXPECT_EQ(r.alpha_reference, 0.0f);
  }
}

using RenderFlagsTest = RenderGlTest;

// The bits are written out as numbers, not through the names the code uses, so that a name given
// the wrong bit, or a table in the code given the wrong order, shows up here.
TEST_P(RenderFlagsTest, RasterBitsAndEachBlendPair) {
  const RasterCase cases[] = {
      {0, true, GL_BACK, true, true, GL_LESS, false, 0, 0, false},
      {0x00000400 | 0x00002000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE, GL_ONE, false},
      {0x00000100 | 0x00000200, true, GL_BACK, false, false, GL_LESS, false, 0, 0, false},
      {0x00000100, true, GL_BACK, false, false, GL_LESS, false, 0, 0, false},
      {0x00000200, true, GL_BACK, true, false, GL_LESS, false, 0, 0, false},
      {0x00000040 | 0x00000080, false, 0, true, true, GL_LESS, false, 0, 0, false},
      {0x00000080, true, GL_FRONT, true, true, GL_LESS, false, 0, 0, false},
      {0x00000400, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE, GL_ONE, false},
      {0x00000800, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ZERO, GL_ONE_MINUS_SRC_COLOR, false},
      {0x00080000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE_MINUS_DST_COLOR, GL_ZERO, false},
      {0x00001000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ZERO, GL_SRC_COLOR, false},
      {0x00002000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
      {0x00004000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, false},
      {0x40000000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, false},
      {0x20000000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, false},
      {0x00040000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE, GL_ONE_MINUS_SRC_COLOR, false},
      {0x10000000, true, GL_BACK, true, true, GL_LEQUAL, true, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR,
       false},
      {0x00000001 | 0x00000002 | 0x00000004 | 0x00400000 | 0x04000000 | 0x08000000 | 0x80000000, true, GL_BACK,
       true, true, GL_LESS, false, 0, 0, false},
  };
  for (const RasterCase& c : cases) {
    scramble_raster_state();
    apply_render_flags(c.flags);
    expect_raster(c);
  }
}

// Each blend bit together with every bit after it in the priority order: the first one wins.
TEST_P(RenderFlagsTest, BlendPriorityOrder) {
  const struct {
    RenderFlags bit;
    GLint source;
    GLint destination;
  } order[] = {
      {0x00000400, GL_ONE, GL_ONE},  // RF_ADD
      {0x00000800, GL_ZERO, GL_ONE_MINUS_SRC_COLOR},  // RF_MULINV
      {0x00080000, GL_ONE_MINUS_DST_COLOR, GL_ZERO},  // RF_INVDST
      {0x00001000, GL_ZERO, GL_SRC_COLOR},  // RF_MUL
      {0x00002000, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},  // RF_ALPHA
      {0x00004000, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA},  // RF_INVALPHA
      {0x40000000, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA},  // RF_INVDSTALPHA
      {0x20000000, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},  // RF_DSTALPHA
      {0x00040000, GL_ONE, GL_ONE_MINUS_SRC_COLOR},  // RF_SCREEN
      {0x10000000, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR},  // RF_EXCLUSION
  };
  const int count = sizeof order / sizeof order[0];
  for (int i = 0; i < count; i++) {
    RenderFlags flags = 0;
    for (int j = i; j < count; j++) flags |= order[j].bit;
    scramble_raster_state();
    apply_render_flags(flags);
    prepare_raster();
    SCOPED_TRACE(i);
    EXPECT_EQ(get_int(GL_BLEND_SRC_RGB), order[i].source);
    EXPECT_EQ(get_int(GL_BLEND_DST_RGB), order[i].destination);
    EXPECT_EQ(current_state().saved.alpha_test, order[i].bit == 0x00002000);
  }
}

// The window has no stencil bits and GL reports the reference clamped to them, so the state is
// read with a depth-stencil target bound; the all-ones mask needs the 64-bit query.
TEST_P(RenderFlagsTest, StencilDecrementSurvivesALaterWordWithoutIt) {
  GLuint fbo = 0, buffer = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, fbo);
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER_EXT, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, 4, 4);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, buffer);
  apply_render_flags(RF_STENCILDEC);
  apply_render_flags(0);
  prepare_raster();
  EXPECT_TRUE(enabled(GL_STENCIL_TEST));
  EXPECT_EQ(get_int(GL_STENCIL_FUNC), GL_ALWAYS);
  EXPECT_EQ(get_int(GL_STENCIL_REF), 1);
  auto get_integer64 = reinterpret_cast<PFNGLGETINTEGER64VPROC>(get_gl_proc("glGetInteger64v"));
  GLint64 mask = 0;
  get_integer64(GL_STENCIL_VALUE_MASK, &mask);
  EXPECT_EQ(mask, 0xFFFFFFFF);
  EXPECT_EQ(get_int(GL_STENCIL_FAIL), GL_KEEP);
  EXPECT_EQ(get_int(GL_STENCIL_PASS_DEPTH_FAIL), GL_KEEP);
  EXPECT_EQ(get_int(GL_STENCIL_PASS_DEPTH_PASS), GL_DECR);
  reset_gl_state(nullptr);
  prepare_raster();
  EXPECT_FALSE(enabled(GL_STENCIL_TEST));
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &buffer);
}

using GlStateTest = RenderGlTest;

TEST_P(GlStateTest, Begin2dTurnsCullingAndDepthOffAndLoadsTheOrthographicSpace) {
  switch_on(SWITCH_LIGHTING);
  switch_on(SWITCH_FOG);
  switch_on(SWITCH_TEXGEN_S);
  switch_on(SWITCH_TEXGEN_T);
  matrix_mode(MATRIX_TEXTURE);
  begin_2d(RF_CULLFRONT | RF_ADD);
  prepare_raster();
  EXPECT_FALSE(enabled(GL_CULL_FACE));
  EXPECT_FALSE(enabled(GL_DEPTH_TEST));
  EXPECT_EQ(get_int(GL_DEPTH_WRITEMASK), GL_FALSE);
  EXPECT_TRUE(enabled(GL_BLEND));
  EXPECT_EQ(get_int(GL_BLEND_SRC_RGB), GL_ONE);
  const SavedState& s = current_state().saved;
  EXPECT_FALSE(s.lighting);
  EXPECT_FALSE(s.fog);
  EXPECT_EQ(s.unit[s.active_unit].gen_enables, 0);
  EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  std::array<float, 16> projection, modelview;
  matrix_read(MATRIX_PROJECTION, projection.data());
  matrix_read(MATRIX_MODELVIEW, modelview.data());
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(projection, identity);
  EXPECT_EQ(modelview, identity);
  EXPECT_EQ(layer_and_driver_viewport(), (std::array<GLint, 4>{0, 128, 1280, 768}));
}

// The block's state is read from the layer's record; what every context kind has is read from
// the driver as well, once the layer has handed it over.
TEST_P(GlStateTest, DefaultStateBlock) {
  switch_on(SWITCH_LIGHTING);
  switch_on(SWITCH_BLEND);
  switch_on(SWITCH_FOG);
  switch_on(SWITCH_SCISSOR_TEST);
  switch_on(SWITCH_LINE_SMOOTH);
  switch_on(SWITCH_TEXTURE_1D);
  switch_on(SWITCH_TEXTURE_2D);
  switch_on(SWITCH_TEXGEN_S);
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_DEPTH_TEST);
  set_depth_test(COMPARE_GREATER);
  set_depth_write(false);
  set_alpha_test(COMPARE_NEVER, 0.5f);
  apply_render_flags(RF_CULLFRONT | RF_STENCILDEC);
  {
    PipelineRecord& r = change_state();
    r.saved.normalize = false;
    r.saved.material.diffuse[1] = 0.25f;
    r.saved.material.emission[2] = 1;
    r.saved.material.shininess = 8;
  }
  set_colour(0.5f, 0.5f, 0.5f, 0.5f);
  set_colour_mask(false, true, false, true);
  stats_line = 5;
  text_line = 7;
  reset_gl_state(nullptr);
  const PipelineRecord& r = current_state();
  const SavedState& s = r.saved;
  EXPECT_TRUE(s.cull);
  EXPECT_FALSE(s.cull_front);
  EXPECT_TRUE(s.depth_test);
  EXPECT_TRUE(s.depth_write);
  EXPECT_EQ(s.depth_function, COMPARE_LEQUAL);
  EXPECT_TRUE(s.normalize);
  EXPECT_TRUE(s.alpha_test);
  EXPECT_EQ(r.alpha_function, COMPARE_ALWAYS);
  EXPECT_EQ(r.alpha_reference, 0.0f);
  EXPECT_FALSE(s.lighting);
  EXPECT_FALSE(s.blend);
  EXPECT_FALSE(s.fog);
  EXPECT_FALSE(s.scissor_test);
  EXPECT_FALSE(s.line_smooth);
  EXPECT_FALSE(s.stencil_test);
  EXPECT_EQ(s.unit[s.active_unit].enables & (UNIT_1D | UNIT_2D), 0);
  EXPECT_EQ(s.unit[s.active_unit].gen_enables, 0);
  std::array<float, 4> colour, diffuse, emission;
  std::copy(s.colour, s.colour + 4, colour.begin());
  EXPECT_EQ(colour, (std::array<float, 4>{1, 1, 1, 1}));
  std::copy(s.material.diffuse, s.material.diffuse + 4, diffuse.begin());
  EXPECT_EQ(diffuse, (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1}));
  std::copy(s.material.emission, s.material.emission + 4, emission.begin());
  EXPECT_EQ(emission, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(s.material.shininess, 0.0f);

  prepare_raster();
  EXPECT_TRUE(enabled(GL_CULL_FACE));
  EXPECT_EQ(get_int(GL_CULL_FACE_MODE), GL_BACK);
  EXPECT_TRUE(enabled(GL_DEPTH_TEST));
  EXPECT_EQ(get_int(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_EQ(get_int(GL_DEPTH_WRITEMASK), GL_TRUE);
  for (GLenum off : {GL_BLEND, GL_SCISSOR_TEST, GL_STENCIL_TEST}) EXPECT_FALSE(enabled(off)) << off;
  // OpenGL ES has no line smoothing to switch.
  if (context_kind() != GL_CONTEXT_ES) {
    EXPECT_FALSE(enabled(GL_LINE_SMOOTH));
  }
  std::array<GLboolean, 4> mask;
  glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
  EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}));
  EXPECT_EQ(stats_line, 0);
  EXPECT_EQ(text_line, 0);
}

// Probes inside the letterboxed band and below it: the clear covers the whole window, the tint
// only the band. A black that is not opaque_black's own address is a tint like any other.
TEST_P(GlStateTest, ResetPassStateClearsAndTints) {
  const int inside_x = 640, inside_y = 512, below_y = 50;
  const float tint[4] = {0.25f, 0.5f, 0.75f, 1};
  const float black_copy[4] = {0, 0, 0, 1};
  const struct {
    const float* colour;
    Rgba inside;
    Rgba below;
  } cases[] = {
      {nullptr, {255, 0, 0, 255}, {255, 0, 0, 255}},
      {opaque_black, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {tint, {64, 128, 191, 255}, {0, 0, 0, 0}},
      {black_copy, {0, 0, 0, 255}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour == nullptr ? "null" : c.colour == opaque_black ? "opaque_black" : "colour");
    // The layer clears depth only to the far plane; the nearer depth is the driver's, put back after.
    set_clear_colour(1, 0, 0, 1);
    prepare_raster();
    glClearColor(1, 0, 0, 1);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    select_unit(1);
    switch_on(SWITCH_TEXTURE_2D);
    switch_on(SWITCH_LIGHTING);
    set_colour(0, 0, 0, 0);
    stats_line = 3;
    reset_pass_state(c.colour);
    expect_rgba(probe(inside_x, inside_y), c.inside);
    expect_rgba(probe(inside_x, below_y), c.below);
    const int depth = window_depth_byte(inside_x, inside_y);
    if (depth >= 0) {
      EXPECT_EQ(depth, c.colour ? 255 : 64);
    }
    const SavedState& s = current_state().saved;
    for (int unit = 0; unit < FFP_UNITS; unit++) EXPECT_EQ(s.unit[unit].enables & (UNIT_2D | UNIT_CUBE), 0) << unit;
    EXPECT_FALSE(s.lighting);
    EXPECT_EQ(s.active_unit, 0);
    EXPECT_EQ(get_int(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(stats_line, 0);
  }
}

// The band is trunc(H x L) high and starts trunc(H x (1 - L) x 0.5) up, in double from the
// float L; 16:10 gives L = 0.9f, whose products are not whole numbers.
TEST_P(GlStateTest, LetterboxedViewport) {
  const struct {
    int width, height;
    float scale;
    std::array<GLint, 4> viewport;
  } cases[] = {
      {1024, 768, 0.75f, {0, 96, 1024, 576}},
      {1024, 768, 1.0f, {0, 0, 1024, 768}},
      {1280, 1024, 0.75f, {0, 128, 1280, 768}},
      {1280, 1024, 1.0f, {0, 0, 1280, 1024}},
      {1024, 768, letterbox_for_aspect(1.6f), {0, 38, 1024, 691}},
  };
  for (const auto& c : cases) {
    DisplaySettings display = fixture_display();
    display.screen_width = c.width;
    display.screen_height = c.height;
    display.letterbox_scale = c.scale;
    set_screen(display);
    set_viewport();
    EXPECT_EQ(layer_and_driver_viewport(), c.viewport) << c.width << "x" << c.height << " L=" << c.scale;
  }
}

// Square pixels wider than 16:9 (by more than a pixel) take the 16:9 picture at full height, centred between side bands:
// 21:9 and 32:9 panels among them. The narrower aspects keep their letterbox there, a switched
// mode (the monitor stretches it) keeps the whole width, and 16:9 or narrower screens are as above.
TEST_P(GlStateTest, PillarboxedViewportOnScreensWiderThan16By9) {
  const struct {
    int width, height;
    float aspect;
    int square_pixels;
    std::array<GLint, 4> viewport;
  } cases[] = {
      {2560, 1080, 16 / 9.0f, 1, {320, 0, 1920, 1080}},
      {3440, 1440, 16 / 9.0f, 1, {440, 0, 2560, 1440}},
      {5120, 1440, 16 / 9.0f, 1, {1280, 0, 2560, 1440}},
      {1366, 768, 16 / 9.0f, 1, {0, 0, 1366, 768}},
      {1921, 1080, 16 / 9.0f, 1, {0, 0, 1921, 1080}},
      {1922, 1080, 16 / 9.0f, 1, {1, 0, 1920, 1080}},
      {1920, 1080, 16 / 9.0f, 1, {0, 0, 1920, 1080}},
      // 16:10's L = 0.90000004f puts the bottom edge at trunc(59.99997): bands of 59 and 61 rows.
      {1920, 1200, 1.6f, 1, {0, 59, 1920, 1080}},
      {1920, 1200, 16 / 9.0f, 1, {0, 0, 1920, 1200}},
      {2560, 1080, 4 / 3.0f, 1, {0, 135, 2560, 810}},
      {2560, 1080, 16 / 9.0f, 0, {0, 0, 2560, 1080}},
  };
  for (const auto& c : cases) {
    DisplaySettings display = fixture_display();
    display.screen_width = c.width;
    display.screen_height = c.height;
    display.letterbox_scale = letterbox_for_aspect(c.aspect);
    fit_picture_to_screen(&display, c.square_pixels);
    set_screen(display);
    set_viewport();
    EXPECT_EQ(layer_and_driver_viewport(), c.viewport) << c.width << "x" << c.height << " aspect " << c.aspect << " square "
                                    << c.square_pixels;
  }
}

// The bar is drawn and presented: the window on the X server shows it. With loading done
// nothing is drawn, presented or counted.
TEST_P(GlStateTest, LoadingStepBeforeAndAfterLoadingDone) {
  switch_off(SWITCH_CULL_FACE);
  switch_off(SWITCH_DEPTH_TEST);
  switch_off(SWITCH_ALPHA_TEST);
  set_loading_done(0);
  loading_steps = LOADING_STEPS_FULL / 2;
  loading_step();
  EXPECT_EQ(loading_steps, LOADING_STEPS_FULL / 2 + 1);
  const struct {
    int x, y;
    Rgba colour;
  } bar[] = {{320, 512, {255, 255, 255, 255}}, {960, 512, {0, 0, 0, 255}}, {320, 540, {0, 0, 0, 255}}};
  for (const auto& p : bar) {
    Rgba shown;
    ASSERT_TRUE(shown_pixel(p.x, p.y, &shown));
    expect_rgba(shown, p.colour);
  }

  set_loading_done(1);
  set_clear_colour(0, 0, 1, 1);
  clear_colour_buffer();
  loading_step();
  EXPECT_EQ(loading_steps, LOADING_STEPS_FULL / 2 + 1);
  expect_rgba(probe(320, 512), {0, 0, 255, 255});
  Rgba shown;
  ASSERT_TRUE(shown_pixel(320, 512, &shown));
  expect_rgba(shown, {255, 255, 255, 255});
}

void provoke_stack_overflow() {
  glMatrixMode(GL_MODELVIEW);
  GLint depth = 0;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &depth);
  for (int i = 0; i < depth; i++) glPushMatrix();
  for (int i = 1; i < depth; i++) glPopMatrix();
}

// The stack errors come only from the driver's own matrix stacks, which only the compatibility
// context has.
TEST_P(GlStateTest, CheckGlErrorNamesTheError) {
  const struct {
    void (*provoke)();
    const char* name;
    bool stack;
  } cases[] = {
      {[] { glEnable(0x1234); }, "GL_INVALID_ENUM", false},
      {[] { glLineWidth(-1); }, "GL_INVALID_VALUE", false},
      {[] { glEnd(); }, "GL_INVALID_OPERATION", false},
      {provoke_stack_overflow, "GL_STACK_OVERFLOW", true},
      {[] {
         glMatrixMode(GL_MODELVIEW);
         glPopMatrix();
       },
       "GL_STACK_UNDERFLOW", true},
  };
  check_gl_error();
  EXPECT_TRUE(recorded_texts().empty());
  for (const auto& c : cases) {
    if (c.stack && context_kind() != GL_CONTEXT_COMPAT) continue;
    EXPECT_FATAL(
        {
          c.provoke();
          check_gl_error();
        },
        c.name);
  }
}

// The window has alpha bits; a framebuffer whose only colour buffer is RGB has none.
TEST_P(GlStateTest, CheckFramebufferAlpha) {
  check_framebuffer_alpha();
  EXPECT_TRUE(recorded_texts().empty());
  auto check_rgb_framebuffer = [] {
    GLuint fbo = 0, texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    check_framebuffer_alpha();
  };
  EXPECT_FATAL(check_rgb_framebuffer(), "Failed to initialize 32bpp mode (framebuffer alpha channel is required)");
}

INSTANTIATE_GL_KINDS(RenderFlagsTest);
INSTANTIATE_GL_KINDS(GlStateTest);

}  // namespace
