// Immediate-mode vertices and the current colour, on the compatibility context's own calls.
// Leans on gl/gl_procs.h for the multitexture coordinates.
#include "gl/draw.h"

#include "gl/gl_procs.h"

namespace {

constexpr GLenum PRIMITIVE_MODES[] = {GL_POINTS,         GL_LINES,          GL_LINE_STRIP, GL_LINE_LOOP,
                                      GL_TRIANGLES,      GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                                      GL_QUAD_STRIP,     GL_POLYGON};
static_assert(sizeof PRIMITIVE_MODES / sizeof PRIMITIVE_MODES[0] == PRIM_POLYGON + 1, "one mode per primitive");

}  // namespace

GLenum primitive_mode(Primitive kind) { return PRIMITIVE_MODES[kind]; }

void draw_begin(Primitive kind) { glBegin(primitive_mode(kind)); }
void draw_end() { glEnd(); }
void draw_vertex2(float x, float y) { glVertex2f(x, y); }
void draw_vertex3(float x, float y, float z) { glVertex3f(x, y, z); }
void draw_tex_coord(float s, float t) { glTexCoord2f(s, t); }
void draw_tex_coord_on(int unit, float s, float t) { gl_multi_tex_coord_2f_arb(GL_TEXTURE0_ARB + unit, s, t); }
void draw_normal(float x, float y, float z) { glNormal3f(x, y, z); }
void set_colour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void set_colour_rgb(float r, float g, float b) { glColor3f(r, g, b); }
void set_colour_v(const float rgba[4]) { glColor4fv(rgba); }
