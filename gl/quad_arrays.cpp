// Quad arrays through client vertex arrays, inside a timing scope.
// Leans on gl/gl_procs.h (multitexture entry points), gl/mesh_arrays.h and the quad draw of
// gl/index_sequence.h.
#include "gl/quad_arrays.h"

#include "gl/gl_procs.h"
#include "core/timing_scope.h"
#include "gl/index_sequence.h"
#include "gl/mesh_arrays.h"

#include <GL/gl.h>

namespace {

void texcoord_set(GLenum set, const float* texcoords) {
  gl_client_active_texture_arb(set);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, texcoords);
}

}  // namespace

void draw_quad_arrays_dual(const float* positions, const float* texcoords0, const float* texcoords1,
                           const float* colours, int vertex_count) {
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  disable_client_arrays();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, 0, colours);
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  if (texcoords1) texcoord_set(GL_TEXTURE1_ARB, texcoords1);
  texcoord_set(GL_TEXTURE0_ARB, texcoords0);
  TimingScope scope;
  open_timing_scope(&scope, "glDrawElements");
  draw_quad_sequence(vertex_count);
  close_timing_scope();
  glPopClientAttrib();
}

void draw_quad_arrays(const float* positions, const float* texcoords, const float* colours, int vertex_count) {
  draw_quad_arrays_dual(positions, texcoords, nullptr, colours, vertex_count);
}

void draw_position_quads(const float* positions, int vertex_count) {
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  disable_client_arrays();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions);
  draw_quad_sequence(vertex_count);
  glPopClientAttrib();
}
