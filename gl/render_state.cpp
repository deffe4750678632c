// The raster switches, blending, masks, tests, scissor, viewport and clears as driver state.
// Leans on the GL header only.
#include "gl/render_state.h"

#include <GL/gl.h>

namespace {

constexpr GLenum SWITCHES[] = {GL_BLEND,       GL_DEPTH_TEST,    GL_CULL_FACE,     GL_FOG,        GL_LIGHTING,
                               GL_ALPHA_TEST,  GL_SCISSOR_TEST,  GL_LINE_SMOOTH,   GL_TEXTURE_1D, GL_TEXTURE_2D,
                               GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
static_assert(sizeof SWITCHES / sizeof SWITCHES[0] == SWITCH_TEXGEN_T + 1, "one capability per switch");

constexpr GLenum FACTORS[] = {GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                              GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
static_assert(sizeof FACTORS / sizeof FACTORS[0] == BLEND_ONE_MINUS_DST_ALPHA + 1, "one factor per blend factor");

constexpr GLenum COMPARISONS[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_ALWAYS};
static_assert(sizeof COMPARISONS / sizeof COMPARISONS[0] == COMPARE_ALWAYS + 1, "one function per comparison");

}  // namespace

void switch_on(Switch which) { glEnable(SWITCHES[which]); }
void switch_off(Switch which) { glDisable(SWITCHES[which]); }
void set_blend(BlendFactor source, BlendFactor destination) { glBlendFunc(FACTORS[source], FACTORS[destination]); }
void set_colour_mask(bool red, bool green, bool blue, bool alpha) { glColorMask(red, green, blue, alpha); }
void set_depth_write(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
void set_depth_test(Comparison pass_when) { glDepthFunc(COMPARISONS[pass_when]); }
void set_depth_range(double near_value, double far_value) { glDepthRange(near_value, far_value); }
void set_alpha_test(Comparison pass_when, float reference) { glAlphaFunc(COMPARISONS[pass_when], reference); }
void set_scissor(int x, int y, int width, int height) { glScissor(x, y, width, height); }
void set_viewport_rect(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void read_viewport(int rect[4]) { glGetIntegerv(GL_VIEWPORT, rect); }
void set_clear_colour(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void read_clear_colour(float rgba[4]) { glGetFloatv(GL_COLOR_CLEAR_VALUE, rgba); }
void clear_colour_buffer() { glClear(GL_COLOR_BUFFER_BIT); }
void clear_depth_buffer() { glClear(GL_DEPTH_BUFFER_BIT); }
void set_line_width(float width) { glLineWidth(width); }
void finish_drawing() { glFinish(); }
