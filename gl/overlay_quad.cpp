// The rectangles and the saved 2D set-up shared by the 2D overlay primitives.
// Leans on the immediate-mode draws of gl/draw.h.
#include "gl/overlay_quad.h"

namespace {

// Emits a rectangle centred on the origin as four immediate-mode vertices, with texture
// coordinates on no unit, on one or on two. The three draws share one corner list, whose right and
// top flags choose the coordinates to send. The caller picks the primitive, which must suit four
// corners given in order around the outline.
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
  draw_begin(mode);
  for (const Corner& corner : c) {
    // Sent before the vertex, because an immediate-mode vertex takes the coordinates set last.
    draw_tex_coord(corner.right ? coords.s_right : coords.s_left, corner.top ? coords.t_top : coords.t_bottom);
    draw_vertex2(corner.x, corner.y);
  }
  draw_end();
}

void textured_rect_two_units(Primitive mode, float extent, TexRect coords) {
  Corner c[4];
  corners(extent, c);
  draw_begin(mode);
  for (const Corner& corner : c) {
    float s = corner.right ? coords.s_right : coords.s_left;
    float t = corner.top ? coords.t_top : coords.t_bottom;
    draw_tex_coord_on(0, s, t);
    draw_tex_coord_on(1, s, t);
    draw_vertex2(corner.x, corner.y);
  }
  draw_end();
}

void untextured_rect(Primitive mode) {
  Corner c[4];
  corners(1, c);
  draw_begin(mode);
  for (const Corner& corner : c) draw_vertex2(corner.x, corner.y);
  draw_end();
}
