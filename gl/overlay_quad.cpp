// The rectangles and the saved 2D set-up shared by the 2D overlay primitives.
// Leans on the multitexture entry points.
#include "gl/overlay_quad.h"

#include "gl/gl_enums.h"
#include "gl/gl_procs.h"

namespace {

struct Corner {
  float x, y;
  bool right, top;
};

void corners(float extent, Corner out[4]) {
  out[0] = {-extent, -extent, false, false};
  out[1] = {extent, -extent, true, false};
  out[2] = {extent, extent, true, true};
  out[3] = {-extent, extent, false, true};
}

}  // namespace

void textured_rect(Primitive mode, float extent, TexRect coords) {
  Corner c[4];
  corners(extent, c);
  glBegin(primitive_mode(mode));
  for (const Corner& corner : c) {
    glTexCoord2f(corner.right ? coords.s_right : coords.s_left, corner.top ? coords.t_top : coords.t_bottom);
    glVertex2f(corner.x, corner.y);
  }
  glEnd();
}

void textured_rect_two_units(Primitive mode, float extent, TexRect coords) {
  Corner c[4];
  corners(extent, c);
  glBegin(primitive_mode(mode));
  for (const Corner& corner : c) {
    float s = corner.right ? coords.s_right : coords.s_left;
    float t = corner.top ? coords.t_top : coords.t_bottom;
    gl_multi_tex_coord_2f_arb(GL_TEXTURE0_ARB, s, t);
    gl_multi_tex_coord_2f_arb(GL_TEXTURE1_ARB, s, t);
    glVertex2f(corner.x, corner.y);
  }
  glEnd();
}

void untextured_rect(Primitive mode) {
  Corner c[4];
  corners(1, c);
  glBegin(primitive_mode(mode));
  for (const Corner& corner : c) glVertex2f(corner.x, corner.y);
  glEnd();
}
