// The blur and outline passes on real render targets: the uniforms each half really draws with,
// the state they leave and ignore, what they do to pictures (a point spreads, light is kept, edges
// light up where the source steps and flat areas keep the cthru share), and texture_clamped.
#include "gl/gl_procs.h"
#include "gl/matrix_stack.h"
#include "gl/pass_quad.h"
#include "gl/pipeline.h"
#include "gl/render_flags.h"
#include "gl/render_state.h"
#include "gl/render_target.h"
#include "render/loading_bar.h"
#include "shaders/post_passes.h"
#include "shaders/shader_program.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct PostPassTest : testing::Test {
  void SetUp() override {
    ASSERT_TRUE(gl_test_context_open());
    set_loading_done(1);
    error_recorder_install();
    static bool ready = false;
    if (!ready) {
      init_render_targets(gl_test_display());
      init_shader_entry_points();
      load_shader_programs();
      ready = true;
    }
    ASSERT_TRUE(recorded_texts().empty()) << recorded_texts()[0];
  }
};

void fill(RenderTarget* target, float r, float g, float b, float a) {
  push_render_target(target);
  set_clear_colour(r, g, b, a);
  clear_colour_buffer();
  pop_render_target();
}

void fill_rect(RenderTarget* target, int x, int y, int width, int height, float value) {
  push_render_target(target);
  switch_on(SWITCH_SCISSOR_TEST);
  set_scissor(x, y, width, height);
  set_clear_colour(value, value, value, value);
  clear_colour_buffer();
  switch_off(SWITCH_SCISSOR_TEST);
  pop_render_target();
}

struct Picture {
  int width;
  int height;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  long sum(int channel) const {
    long total = 0;
    for (size_t i = channel; i < rgba.size(); i += 4) total += rgba[i];
    return total;
  }
};

Picture read(RenderTarget* target) {
  Picture p{target->width, target->height, std::vector<unsigned char>(static_cast<size_t>(target->width) * target->height * 4)};
  // Read behind the render layer's back: what it holds back goes out first, and it forgets the
  // binding it no longer knows.
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, target->color_tex);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  forget_driver_state();
  return p;
}

// Records every vec2 uniform set while a pass runs: the blur's "radius" of each half in turn.
PFNGLUNIFORM2FPROC real_uniform2f = nullptr;
std::vector<std::array<float, 2>> radii_drawn;

void APIENTRY uniform2f_recording(GLint location, GLfloat x, GLfloat y) {
  radii_drawn.push_back({x, y});
  real_uniform2f(location, x, y);
}

std::vector<float> matrix(GLenum which) {
  GLfloat m[16];
  glGetFloatv(which, m);
  return std::vector<float>(m, m + 16);
}

TEST_F(PostPassTest, BlurStepsTwoTexelsAlongEachAxisOfTheSource) {
  RenderTarget* source = create_render_target(512, 384);
  RenderTarget* temp = create_render_target(256, 192);  // the steps come from the source alone
  RenderTarget* outer = create_render_target(64, 64);
  push_render_target(outer);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 3, 0, 5, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  std::vector<float> projection = matrix(GL_PROJECTION_MATRIX);
  std::vector<float> modelview = matrix(GL_MODELVIEW_MATRIX);

  real_uniform2f = gl_uniform2f;
  gl_uniform2f = uniform2f_recording;
  radii_drawn.clear();
  blur_pass(source, temp, 0.0f, 1.75f);
  gl_uniform2f = real_uniform2f;

  ASSERT_EQ(radii_drawn.size(), 2u);
  EXPECT_EQ(radii_drawn[0], (std::array<float, 2>{0.00390625f, 0.0f}));
  EXPECT_EQ(radii_drawn[1], (std::array<float, 2>{0.0f, 0.0052083335f}));
  EXPECT_EQ(target_depth, 1);
  EXPECT_EQ(target_stack[1], outer);
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
  EXPECT_EQ(static_cast<GLuint>(framebuffer), outer->fbo);
  int viewport[4];
  read_viewport(viewport);
  EXPECT_EQ(viewport[2], 64);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelview);
  pop_render_target();
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(PostPassTest, BlurSpreadsAPointOverBothAxesAndKeepsTheLight) {
  RenderTarget* source = create_render_target(512, 384);
  RenderTarget* temp = create_render_target(512, 384);
  fill(source, 0, 0, 0, 0);
  fill_rect(source, 100, 100, 1, 1, 1.0f);
  blur_pass(source, temp, 0.0f, 1.0f);
  Picture point = read(source);
  EXPECT_LT(point.at(100, 100)[0], 40);
  EXPECT_GT(point.at(100, 100)[0], 0);
  for (auto [x, y] : {std::pair{103, 100}, {100, 97}, {102, 102}, {98, 101}})
    EXPECT_GT(point.at(x, y)[0], 0) << x << "," << y;
  for (auto [x, y] : {std::pair{120, 100}, {100, 80}, {200, 200}})
    EXPECT_EQ(point.at(x, y)[0], 0) << x << "," << y;
  EXPECT_EQ(point.at(104, 100)[0], point.at(96, 100)[0]) << "symmetric";

  fill(source, 0, 0, 0, 0);
  fill_rect(source, 200, 150, 8, 8, 1.0f);
  blur_pass(source, temp, 0.0f, 1.0f);
  Picture block = read(source);
  EXPECT_LT(block.at(203, 153)[0], 200) << "spread out";
  EXPECT_NEAR(block.sum(0), 64 * 255, 64 * 255 * 0.05);
  EXPECT_NEAR(block.sum(3), 64 * 255, 64 * 255 * 0.05);
}

TEST_F(PostPassTest, BlurScalesEachHalfAndAddsTheBias) {
  RenderTarget* source = create_render_target(64, 64);
  RenderTarget* temp = create_render_target(64, 64);
  fill(source, 0.2f, 0.2f, 0.2f, 0.2f);
  blur_pass(source, temp, 0.0f, 1.75f);
  EXPECT_NEAR(read(source).at(32, 32)[0], 0.2 * 1.75 * 1.75 * 255, 2);
  fill(source, 0.2f, 0.2f, 0.2f, 0.2f);
  blur_pass(source, temp, 0.1f, 1.0f);
  EXPECT_NEAR(read(source).at(32, 32)[0], 0.4 * 255, 2);
}

struct OutlineCase {
  float scale;
  float cthru;
};

// Left half black, right half (0.8, 0.4, 0.2): outlined into a target of the same size.
Picture outline_of_step(RenderTarget* source, RenderTarget* destination, float scale, float cthru) {
  fill(source, 0, 0, 0, 1);
  push_render_target(source);
  switch_on(SWITCH_SCISSOR_TEST);
  set_scissor(512, 0, 512, 768);
  set_clear_colour(0.8f, 0.4f, 0.2f, 1.0f);
  clear_colour_buffer();
  switch_off(SWITCH_SCISSOR_TEST);
  pop_render_target();
  fill(destination, 0.5f, 0.5f, 0.5f, 0.5f);
  push_render_target(destination);
  outline_pass(source, 1.0f, 0.0f, scale, cthru);
  pop_render_target();
  return read(destination);
}

void expect_rgb(const unsigned char* got, double r, double g, double b) {
  EXPECT_NEAR(got[0], r, 3);
  EXPECT_NEAR(got[1], g, 3);
  EXPECT_NEAR(got[2], b, 3);
  EXPECT_EQ(got[3], 255);
}

TEST_F(PostPassTest, OutlineLightsTheStepAndKeepsTheCthruShareElsewhere) {
  RenderTarget* source = create_render_target(1024, 768);
  RenderTarget* destination = create_render_target(1024, 768);
  Picture p = outline_of_step(source, destination, 1.0f, 0.1f);
  float radius[2] = {};
  gl_get_uniformfv(outline_program, gl_get_uniform_location(outline_program, "radiusx"), &radius[0]);
  gl_get_uniformfv(outline_program, gl_get_uniform_location(outline_program, "radiusy"), &radius[1]);
  EXPECT_EQ(radius[0], 0.0009765625f);
  EXPECT_EQ(radius[1], 0.0013020834f);

  expect_rgb(p.at(100, 300), 0, 0, 0);
  expect_rgb(p.at(800, 300), 0.1 * 204, 0.1 * 102, 0.1 * 51);
  // Both texels next to the step see the whole change; the bright one also lets its colour through.
  expect_rgb(p.at(511, 300), 204, 102, 51);
  expect_rgb(p.at(512, 300), 1.1 * 204, 1.1 * 102, 1.1 * 51);
  expect_rgb(p.at(510, 300), 0, 0, 0);
  expect_rgb(p.at(513, 300), 0.1 * 204, 0.1 * 102, 0.1 * 51);

  p = outline_of_step(source, destination, 0.5f, 0.0f);
  expect_rgb(p.at(511, 300), 102, 51, 25.5);
  expect_rgb(p.at(800, 300), 0, 0, 0);
  EXPECT_TRUE(recorded_texts().empty());
}

// A picture of every kind of change: steps, ramps and noise, different in each channel.
unsigned char texel_byte(int x, int y, int channel) {
  unsigned v = static_cast<unsigned>(x * (37 + 11 * channel) + y * (91 - 13 * channel)) ^ static_cast<unsigned>(x * y * (channel + 1));
  return static_cast<unsigned char>(v * 2654435761u >> 24);
}

// The outline as its shader is written, from the texels themselves: a tap outside the picture meets
// GL_CLAMP's linear filter at the picture's edge, half the edge texel and half the black border
// along each axis it leaves by.
double reference_tap(int width, int height, int x, int y, int channel) {
  double share = 1.0;
  if (x < 0 || x >= width) share *= 0.5;
  if (y < 0 || y >= height) share *= 0.5;
  return share * texel_byte(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1), channel) / 255.0;
}

double reference_outline(int width, int height, int x, int y, int channel, double scale, double cthru) {
  auto at = [&](int dx, int dy) { return reference_tap(width, height, x + dx, y + dy, channel); };
  double across = (at(1, 1) + 2 * at(1, 0) + at(1, -1)) - (at(-1, 1) + 2 * at(-1, 0) + at(-1, -1));
  double down = (at(-1, 1) + 2 * at(0, 1) + at(1, 1)) - (at(-1, -1) + 2 * at(0, -1) + at(1, -1));
  double colour = std::max(std::sqrt(across * across + down * down) * 0.25 * scale, 0.0) + at(0, 0) * cthru;
  return std::min(colour, 1.0) * 255.0;
}

// Every pixel, the ring along the edges included, is the Sobel of the texels its taps fall on.
TEST_F(PostPassTest, OutlineIsTheSobelOfTheTexelsUnderItsTaps) {
  constexpr int W = 96, H = 54;
  RenderTarget* source = create_render_target(W, H);
  RenderTarget* destination = create_render_target(W, H);
  std::vector<unsigned char> texels(static_cast<size_t>(W) * H * 4);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      for (int c = 0; c < 4; c++) texels[(static_cast<size_t>(y) * W + x) * 4 + c] = c < 3 ? texel_byte(x, y, c) : 255;
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, source->color_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  forget_driver_state();
  push_render_target(destination);
  outline_pass(source, 1.0f, 0.0f, 0.25f, 0.5f);
  pop_render_target();
  Picture p = read(destination);
  int worst = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      for (int c = 0; c < 3; c++) {
        double expected = reference_outline(W, H, x, y, c, 0.25, 0.5);
        int off = static_cast<int>(std::lround(std::fabs(p.at(x, y)[c] - expected)));
        if (off > worst) worst = off;
        ASSERT_LE(off, 1) << "pixel " << x << "," << y << " channel " << c;
      }
  EXPECT_LE(worst, 1);
  EXPECT_TRUE(recorded_texts().empty());
}

// One half of the blur as its shader is written, from the texels themselves: every tap is GL_CLAMP's
// linear filter (the coordinate clamped to the picture, texels beyond the edge black), the result
// scaled, biased and stored in 8 bits.
std::vector<double> reference_blur_half(const std::vector<double>& from, int width, int height, bool across,
                                        double bias, double scale) {
  const double offsets[] = {0.742502, 1.732529, 2.722610, 3.712779, 4.703063, 5.693493, 6.684094};
  const double weights[] = {0.1524226, 0.1250427, 0.0875531, 0.0523219, 0.0266863, 0.0116165, 0.0043155};
  int length = across ? width : height;
  std::vector<double> out(from.size());
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      for (int c = 0; c < 4; c++) {
        auto texel = [&](int i) {
          if (i < 0 || i >= length) return 0.0;
          return from[((across ? y : i) * static_cast<size_t>(width) + (across ? i : x)) * 4 + c];
        };
        auto tap = [&](double texels) {
          double p = std::clamp((across ? x : y) + 0.5 + texels, 0.0, static_cast<double>(length)) - 0.5;
          int i = static_cast<int>(std::floor(p));
          return (1 - (p - i)) * texel(i) + (p - i) * texel(i + 1);
        };
        double sum = tap(0) * 0.0800827;
        for (int k = 0; k < 7; k++) sum += (tap(2 * offsets[k]) + tap(-2 * offsets[k])) * weights[k];
        out[(y * static_cast<size_t>(width) + x) * 4 + c] = std::round(std::clamp(sum * scale + bias, 0.0, 1.0) * 255) / 255;
      }
  return out;
}

// Every pixel of the blurred picture, in the strips along the edges where taps meet the border and
// inside where they read texels by index, is the blur of the texels, within a level of rounding.
TEST_F(PostPassTest, BlurIsTheGaussianOfTheTexelsUnderItsTaps) {
  constexpr int W = 96, H = 54;
  RenderTarget* source = create_render_target(W, H);
  RenderTarget* temp = create_render_target(W, H);
  std::vector<unsigned char> texels(static_cast<size_t>(W) * H * 4);
  std::vector<double> values(texels.size());
  for (size_t i = 0; i < texels.size(); i++) {
    texels[i] = texel_byte(static_cast<int>(i / 4 % W), static_cast<int>(i / 4 / W), i % 4);
    values[i] = texels[i] / 255.0;
  }
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, source->color_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  forget_driver_state();
  blur_pass(source, temp, 0.0f, 1.75f);
  Picture p = read(source);
  std::vector<double> expected =
      reference_blur_half(reference_blur_half(values, W, H, true, 0.0, 1.75), W, H, false, 0.0, 1.75);
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      for (int c = 0; c < 4; c++) {
        double want = expected[(static_cast<size_t>(y) * W + x) * 4 + c] * 255;
        ASSERT_LE(std::fabs(p.at(x, y)[c] - want), 1.0) << "pixel " << x << "," << y << " channel " << c;
      }
  EXPECT_TRUE(recorded_texts().empty());
}

struct LiveCase {
  const char* name;
  int live[4];
  float radius;
  float bias;
};

// The picture of texel_byte inside `live` and black elsewhere.
void fill_live(RenderTarget* source, const int* live) {
  std::vector<unsigned char> texels(static_cast<size_t>(source->width) * source->height * 4);
  for (int y = 0; y < source->height; y++)
    for (int x = 0; x < source->width; x++) {
      bool inside = x >= live[0] && x < live[0] + live[2] && y >= live[1] && y < live[1] + live[3];
      for (int c = 0; c < 4; c++)
        texels[(static_cast<size_t>(y) * source->width + x) * 4 + c] = c == 3 ? 255 : inside ? texel_byte(x, y, c) : 0;
    }
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, source->color_tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source->width, source->height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  forget_driver_state();
}

// The pass over a grey target, which shows wherever it neither draws nor clears; the clear colour
// and the scissor test stay as they were.
Picture outline_into_grey(RenderTarget* source, RenderTarget* destination, const LiveCase& c, const int* live) {
  fill(destination, 0.5f, 0.5f, 0.5f, 0.5f);
  push_render_target(destination);
  set_clear_colour(0.3f, 0.6f, 0.9f, 0.2f);
  outline_pass(source, c.radius, c.bias, 0.75f, 0.25f, live);
  float clear[4];
  read_clear_colour(clear);
  EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.3f, 0.6f, 0.9f, 0.2f}));
  EXPECT_FALSE(current_state().saved.scissor_test);
  pop_render_target();
  return read(destination);
}

// Told where the source can be other than black, the pass gives the very picture it gives
// without being told: near the picture's edges (the ring's bilinear taps), with taps two texels
// apart, for nothing live at all, and with a bias, which lights black too and so is drawn whole.
TEST_F(PostPassTest, OutlineToldWhereTheSourceLivesIsTheWholeOutline) {
  constexpr int W = 96, H = 54;
  RenderTarget* source = create_render_target(W, H);
  RenderTarget* destination = create_render_target(W, H);
  const LiveCase cases[] = {
      {"inside", {30, 10, 20, 15}, 1.0f, 0.0f},
      {"at the lower left corner", {0, 0, 12, 9}, 1.0f, 0.0f},
      {"at the upper right corner", {80, 40, 16, 14}, 1.0f, 0.0f},
      {"taps two texels apart", {30, 10, 20, 15}, 2.0f, 0.0f},
      {"nothing live", {0, 0, 0, 0}, 1.0f, 0.0f},
      {"with a bias", {30, 10, 20, 15}, 1.0f, 0.1f},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    fill_live(source, c.live);
    Picture whole = outline_into_grey(source, destination, c, nullptr);
    Picture told = outline_into_grey(source, destination, c, c.live);
    size_t differ = std::mismatch(whole.rgba.begin(), whole.rgba.end(), told.rgba.begin()).first - whole.rgba.begin();
    EXPECT_EQ(differ, whole.rgba.size()) << "first different pixel (" << differ / 4 % W << ", " << differ / 4 / W << ")";
  }
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(PostPassTest, OutlineWithoutScaleOrCthruIsBlack) {
  RenderTarget* source = create_render_target(1024, 768);
  RenderTarget* destination = create_render_target(1024, 768);
  Picture p = outline_of_step(source, destination, 0.0f, 0.0f);
  EXPECT_EQ(p.sum(0) + p.sum(1) + p.sum(2), 0);
}

// A pass's source is bound on its unit with the filter and wrap asked for and no mipmaps, and unit 0
// is active again afterwards; the pass triangle leaves no vertex array or array buffer bound.
TEST_F(PostPassTest, PassSourcesAndTheTriangleLeaveTheBindingsClean) {
  RenderTarget* target = create_render_target(16, 16);
  struct Case {
    int unit;
    PassFilter filter;
    PassWrap wrap;
    GLint gl_filter;
    GLint gl_wrap;
  };
  const Case cases[] = {{0, PASS_LINEAR, PASS_CLAMP_TO_EDGE, GL_LINEAR, GL_CLAMP_TO_EDGE},
                        {2, PASS_NEAREST, PASS_REPEAT, GL_NEAREST, GL_REPEAT},
                        {1, PASS_LINEAR, PASS_REPEAT, GL_LINEAR, GL_REPEAT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    bind_pass_source(target->color_tex, c.unit, c.filter, c.wrap);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE0 + c.unit);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), target->color_tex);
    for (auto [name, expected] : {std::pair{GL_TEXTURE_MIN_FILTER, c.gl_filter}, {GL_TEXTURE_MAG_FILTER, c.gl_filter},
                                  {GL_TEXTURE_WRAP_S, c.gl_wrap}, {GL_TEXTURE_WRAP_T, c.gl_wrap}}) {
      GLint value = 0;
      glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
      EXPECT_EQ(value, expected) << name;
    }
    glActiveTexture(GL_TEXTURE0);
  }
  push_render_target(target);
  use_shader_program(blur_program);
  draw_pass_quad();
  use_shader_program(0);
  pop_render_target();
  // The render layer keeps track of the vertex array and buffers the pass binds: no error, and the
  // layer's next draw is not disturbed (the golden frames show that).
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The passes draw through their programs alone: matrices, a texture matrix, an alpha test that
// would drop every fragment, a depth test that passes none, culling of front faces and a scissor
// change nothing.
TEST_F(PostPassTest, PassesIgnoreMatricesAndFixedFunctionState) {
  constexpr int W = 64, H = 48;
  RenderTarget* source = create_render_target(W, H);
  RenderTarget* destination = create_render_target(W, H);
  RenderTarget* temp = create_render_target(W, H);
  std::vector<unsigned char> texels(static_cast<size_t>(W) * H * 4);
  for (size_t i = 0; i < texels.size(); i++) texels[i] = texel_byte(static_cast<int>(i / 4 % W), static_cast<int>(i / 4 / W), i % 4);
  auto run = [&](bool hostile) {
    flush_drawing();
    glBindTexture(GL_TEXTURE_2D, source->color_tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    forget_driver_state();
    push_render_target(destination);
    if (hostile) {
      for (MatrixStack stack : {MATRIX_PROJECTION, MATRIX_MODELVIEW, MATRIX_TEXTURE}) {
        matrix_mode(stack);
        matrix_identity();
        matrix_scale(0.25f, 3.0f, 1.0f);
        matrix_translate(0.5f, 0.25f, 0.0f);
      }
      matrix_mode(MATRIX_MODELVIEW);
      switch_on(SWITCH_ALPHA_TEST);
      set_alpha_test(COMPARE_GREATER, 1.0f);
      switch_on(SWITCH_DEPTH_TEST);
      set_depth_test(COMPARE_NEVER);
      apply_render_flags(RF_CULLFRONT);
      switch_on(SWITCH_SCISSOR_TEST);
      set_scissor(0, 0, 1, 1);
    }
    outline_pass(source, 1.0f, 0.0f, 0.75f, 0.25f);
    pop_render_target();
    blur_pass(source, temp, 0.0f, 1.0f);
    std::array<std::vector<unsigned char>, 2> pictures = {read(destination).rgba, read(source).rgba};
    for (MatrixStack stack : {MATRIX_PROJECTION, MATRIX_MODELVIEW, MATRIX_TEXTURE}) {
      matrix_mode(stack);
      matrix_identity();
    }
    matrix_mode(MATRIX_MODELVIEW);
    apply_render_flags(RF_NOCULL | RF_NODEPTHTEST);
    return pictures;
  };
  auto clean = run(false);
  auto hostile = run(true);
  EXPECT_GT(std::count_if(clean[0].begin(), clean[0].end(), [](unsigned char b) { return b > 0; }), 0);
  EXPECT_TRUE(clean[0] == hostile[0]) << "outline";
  EXPECT_TRUE(clean[1] == hostile[1]) << "blur";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// texture_clamped on a sampler clamped to the edge filters as GL_CLAMP's linear filter does on the
// fixed-function pipeline: across each edge the texels blend with a transparent black border.
// Coordinates run from half the texture beyond one edge to half beyond the other, both axes.
TEST_F(PostPassTest, TextureClampedFiltersAsTheFixedFunctionClamp) {
  constexpr int TW = 5, TH = 3, W = 80, H = 48;
  std::vector<unsigned char> texels(TW * TH * 4);
  for (size_t i = 0; i < texels.size(); i++) texels[i] = static_cast<unsigned char>(40 + (i * 97) % 216);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TW, TH, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  RenderTarget* target = create_render_target(W, H);

  push_render_target(target);
  prepare_raster();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
    glMatrixMode(mode);
    glLoadIdentity();
  }
  glMatrixMode(GL_MODELVIEW);
  // The driver's own pipeline draws from client memory: none of the render layer's program,
  // vertex array or array buffer may stay in use.
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  flush_drawing();
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(-0.5f, -0.5f);
  glVertex2f(-1, -1);
  glTexCoord2f(1.5f, -0.5f);
  glVertex2f(1, -1);
  glTexCoord2f(1.5f, 1.5f);
  glVertex2f(1, 1);
  glTexCoord2f(-0.5f, 1.5f);
  glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  pop_render_target();
  Picture fixed = read(target);

  const char* fs =
      "uniform sampler2D s;\nin vec2 uv;\nout vec4 fragment_colour;\n"
      "void main() { fragment_colour = texture_clamped(s, uv * 2.0 - 0.5); }\n";
  const char* vs =
      "layout(location = 0) in vec4 position;\nlayout(location = 3) in vec2 tex_coord;\nout vec2 uv;\n"
      "void main() { uv = tex_coord; gl_Position = position; }\n";
  unsigned int program = build_shader_program("clamped", vs, static_cast<int>(strlen(vs)), fs,
                                              static_cast<int>(strlen(fs)));
  push_render_target(target);
  begin_pass(PASS_REPLACE);
  use_shader_program(program);
  set_uniform_int(program, "s", 0);
  bind_pass_source(texture, 0, PASS_LINEAR, PASS_CLAMP_TO_EDGE);
  draw_pass_quad();
  use_shader_program(0);
  pop_render_target();
  Picture shaded = read(target);

  int worst = 0;
  for (size_t i = 0; i < fixed.rgba.size(); i++) worst = std::max(worst, std::abs(fixed.rgba[i] - shaded.rgba[i]));
  EXPECT_LE(worst, 1);
  // The border is there: the corner pixel, beyond both edges, keeps a quarter of the corner texel.
  EXPECT_NEAR(fixed.at(0, 0)[0], texels[0] / 4.0, 1.0);
  EXPECT_NEAR(fixed.at(W - 1, H - 1)[3], texels.back() / 4.0, 1.0);
  glDeleteTextures(1, &texture);
  EXPECT_TRUE(recorded_texts().empty());
}

}  // namespace
