// Immediate-mode drawing of the render layer: a primitive opened with draw_begin, its vertices with
// their texture coordinates, colour and normal, closed with draw_end; and the current colour.
// Leans on nothing; gl/draw.cpp is the only file that turns these into driver calls.
#pragma once

// The primitive kinds the show and its tools draw. Quads, quad strips and polygons are the layer's
// to turn into triangles where a driver has none.
enum Primitive {
  PRIM_POINTS,
  PRIM_LINES,
  PRIM_LINE_STRIP,
  PRIM_LINE_LOOP,
  PRIM_TRIANGLES,
  PRIM_TRIANGLE_STRIP,
  PRIM_TRIANGLE_FAN,
  PRIM_QUADS,
  PRIM_QUAD_STRIP,
  PRIM_POLYGON,
};

void draw_begin(Primitive kind);
void draw_end();
// A vertex takes the texture coordinates, colour and normal set last.
void draw_vertex2(float x, float y);
void draw_vertex3(float x, float y, float z);
// Texture coordinates on unit 0; draw_tex_coord_on on the given unit (0 to 3).
void draw_tex_coord(float s, float t);
void draw_tex_coord_on(int unit, float s, float t);
void draw_normal(float x, float y, float z);
// The current colour, inside or outside draw_begin/draw_end; it stays until set again.
void set_colour(float r, float g, float b, float a);
void set_colour_rgb(float r, float g, float b);
void set_colour_v(const float rgba[4]);
