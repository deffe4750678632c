// Client vertex-array set-up (every array off, a mesh's arrays on, the tangent set), the indexed
// triangle draw and the static meshes, kept as display lists.
// Leans on gl/gl_procs.h for glClientActiveTextureARB and gl/read_back.h for the set count.
#include "gl/mesh_arrays.h"

#include "gl/gl_procs.h"
#include "gl/read_back.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

constexpr int TEXCOORD_SETS_WANTED = 8;
// Every server attribute group of GL 1.x.
constexpr GLbitfield ALL_SERVER_ATTRIBS = 0x000FFFFF;
int cached_tangent_set = -1;

void texcoord_array(int set, bool enable, const float* data, int components) {
  gl_client_active_texture_arb(GL_TEXTURE0_ARB + set);
  if (!enable) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    return;
  }
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(components, GL_FLOAT, 0, data);
}

}  // namespace

void push_array_state() {
  glPushAttrib(ALL_SERVER_ATTRIBS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
}

void pop_array_state() {
  glPopClientAttrib();
  glPopAttrib();
}

int tangent_set_for(int texcoord_sets) {
  if (texcoord_sets >= TEXCOORD_SETS_WANTED) return TEXCOORD_SETS_WANTED - 1;
  return texcoord_sets > 1 ? texcoord_sets - 1 : 0;
}

int tangent_texcoord_set() {
  if (cached_tangent_set < 0) cached_tangent_set = tangent_set_for(max_texcoord_sets());
  return cached_tangent_set;
}

void disable_client_arrays() {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  int tangent_set = tangent_texcoord_set();
  if (tangent_set > 3) texcoord_array(tangent_set, false, nullptr, 0);
  for (int set = 3; set >= 0; set--) texcoord_array(set, false, nullptr, 0);
}

void enable_mesh_arrays(const MeshArrays* arrays) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, arrays->positions);
  if (arrays->normals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, arrays->normals);
  }
  int tangent_set = arrays->tangents ? tangent_texcoord_set() : -1;
  if (arrays->tangents) texcoord_array(tangent_set, true, arrays->tangents, 4);
  if (arrays->texcoords) {
    for (int set = 3; set >= 0; set--)
      if (set != tangent_set) texcoord_array(set, true, arrays->texcoords, 3);
  }
  gl_client_active_texture_arb(GL_TEXTURE0_ARB);
  if (arrays->colors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(arrays->color_components, GL_FLOAT, 0, arrays->colors);
  }
}

void draw_indexed_triangles(const MeshArrays* arrays, const int* indices, int triangle_count, RenderFlags flags) {
  push_array_state();
  disable_client_arrays();
  enable_mesh_arrays(arrays);
  apply_render_flags(flags);
  glDrawElements(GL_TRIANGLES, 3 * triangle_count, GL_UNSIGNED_INT, indices);
  pop_array_state();
}

unsigned int create_static_mesh(const MeshArrays* arrays, const int* indices, int triangle_count) {
  unsigned int list = glGenLists(1);
  push_array_state();
  disable_client_arrays();
  enable_mesh_arrays(arrays);
  // The list copies the array contents now; later changes to the arrays do not reach it.
  glNewList(list, GL_COMPILE);
  glDrawElements(GL_TRIANGLES, 3 * triangle_count, GL_UNSIGNED_INT, indices);
  glEndList();
  pop_array_state();
  return list;
}

void draw_static_mesh(unsigned int mesh) { glCallList(mesh); }

// The polygon mode is part of the state a push saves; it is put back to fill here all the same.
void draw_static_mesh_edges(unsigned int mesh) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glCallList(mesh);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
