// Immediate-mode vertices: each takes the current attributes, and the primitive goes to the
// pipeline's draw at its end. The current attributes live in the drawing state.
// Leans on gl/pipeline.h.
#include "gl/draw.h"

#include "gl/pipeline.h"

#include <cstring>
#include <vector>

namespace {

struct Immediate {
  Primitive kind;
  std::vector<LayerVertex> vertices;
};

Immediate immediate;

void vertex(float x, float y, float z) {
  const SavedState& s = current_state().saved;
  LayerVertex v;
  v.position[0] = x;
  v.position[1] = y;
  v.position[2] = z;
  memcpy(v.colour, s.colour, sizeof v.colour);
  memcpy(v.normal, s.normal, sizeof v.normal);
  memcpy(v.texcoord, s.texcoord, sizeof v.texcoord);
  immediate.vertices.push_back(v);
}

void set_texcoord(int unit, float s, float t) {
  float* to = vertex_state().saved.texcoord[unit];
  to[0] = s;
  to[1] = t;
  to[2] = 0;
  to[3] = 1;
}

}  // namespace

void draw_begin(Primitive kind) {
  immediate.kind = kind;
  immediate.vertices.clear();
}

void draw_end() {
  draw_layer_vertices(immediate.kind, immediate.vertices.data(), static_cast<int>(immediate.vertices.size()));
  immediate.vertices.clear();
}

void draw_vertex2(float x, float y) { vertex(x, y, 0); }
void draw_vertex3(float x, float y, float z) { vertex(x, y, z); }
void draw_tex_coord(float s, float t) { set_texcoord(0, s, t); }

// Units beyond those the programs sample take no coordinates.
void draw_tex_coord_on(int unit, float s, float t) {
  if (unit >= 0 && unit < FFP_UNITS) set_texcoord(unit, s, t);
}

void draw_normal(float x, float y, float z) {
  float* n = vertex_state().saved.normal;
  n[0] = x;
  n[1] = y;
  n[2] = z;
}

void set_colour(float r, float g, float b, float a) {
  float* c = vertex_state().saved.colour;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

void set_colour_rgb(float r, float g, float b) { set_colour(r, g, b, 1); }
void set_colour_v(const float rgba[4]) { set_colour(rgba[0], rgba[1], rgba[2], rgba[3]); }
