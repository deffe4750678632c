// Client vertex-array set-up: every array off, a mesh's arrays on, and the tangent set.
// Leans on gl/gl_procs.h for glClientActiveTextureARB.
#include "geometry/client_arrays.h"

#include "gl/gl_procs.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Switches the fixed-function vertex arrays on for one mesh and off again. The set that carries
// tangents is worked out from the driver's limit on first use and then cached, so enabling and
// disabling address the same set; that first use needs a current GL context. enable_mesh_arrays
// only switches arrays on, so one left on by an earlier mesh stays on until disable_client_arrays
// or pop_array_state.
constexpr int TEXCOORD_SETS_WANTED = 8;
// Every server attribute group of GL 1.x.
constexpr GLbitfield ALL_SERVER_ATTRIBS = 0x000FFFFF;
int cached_tangent_set = -1;

int query_texcoord_sets() {
  GLint sets = 0;
  glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &sets);
  if (sets > 0) return sets;
  // Drivers without the fragment-program limit report the error; the unit count stands in.
  glGetError();
  glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &sets);
  return sets;
}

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

// The highest usable set, capped at 7: a count of 8 or more gives 7, 4 gives 3, and 1 or 0 gives
// 0.
int tangent_set_for(int texcoord_sets) {
  if (texcoord_sets >= TEXCOORD_SETS_WANTED) return TEXCOORD_SETS_WANTED - 1;
  return texcoord_sets > 1 ? texcoord_sets - 1 : 0;
}

int tangent_texcoord_set() {
  if (cached_tangent_set < 0) cached_tangent_set = tangent_set_for(query_texcoord_sets());
  return cached_tangent_set;
}

void disable_client_arrays() {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  int tangent_set = tangent_texcoord_set();
  // The loop below covers sets 3 to 0, so only a higher tangent set needs its own call. The loop
  // ends on set 0, which stays selected.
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
  // Without tangents, -1 matches no set and all four get the texture coordinates. With tangents on
  // set 3 or lower, the loop skips that set and so keeps the tangent pointer.
  int tangent_set = arrays->tangents ? tangent_texcoord_set() : -1;
  if (arrays->tangents) texcoord_array(tangent_set, true, arrays->tangents, 4);
  if (arrays->texcoords) {
    for (int set = 3; set >= 0; set--)
      if (set != tangent_set) texcoord_array(set, true, arrays->texcoords, 3);
  }
  // With tangents but no texture coordinates, the tangent set would otherwise stay selected and
  // catch the next texture-coordinate call.
  gl_client_active_texture_arb(GL_TEXTURE0_ARB);
  if (arrays->colors) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(arrays->color_components, GL_FLOAT, 0, arrays->colors);
  }
}
