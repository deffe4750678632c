// Per-vertex tangents from texture-coordinate gradients, orthogonalised against the normals,
// with the bitangent's handedness in the fourth component.
// Leans on geometry/mesh.h and core/vec3.h.
#include "geometry/mesh.h"

#include "core/vec3.h"

#include <cmath>
#include <cstdlib>

namespace {

// Adds each triangle's texture gradients into two scratch sums per vertex, then turns each
// vertex's pair of sums into one four-float tangent. The first sum gives the tangent's direction;
// the second only decides the sign in its fourth component. Positions, texture coordinates (stride
// three) and normals must be filled before build_mesh_tangents runs, since finish_tangent projects
// against the normals.
struct Gradients {
  float sdir[3];
  float tdir[3];
};

// False when the texture coordinates span no area, where the gradients have no direction.
bool triangle_gradients(const Mesh* mesh, const MeshTriangle* tri, Gradients* out) {
  const float* pa = mesh->positions + 3 * tri->v[0];
  const float* pb = mesh->positions + 3 * tri->v[1];
  const float* pc = mesh->positions + 3 * tri->v[2];
  const float* ua = mesh->texcoords + 3 * tri->v[0];
  const float* ub = mesh->texcoords + 3 * tri->v[1];
  const float* uc = mesh->texcoords + 3 * tri->v[2];
  float s1 = ub[0] - ua[0], t1 = ub[1] - ua[1];
  float s2 = uc[0] - ua[0], t2 = uc[1] - ua[1];
  // The divisor is twice the signed texture area. Zero area makes r infinite, which the finite
  // test below catches. With texture corners (0,0), (1,0), (0,1), r is 1, sdir is edge ab and tdir
  // is edge ac.
  float r = 1.0f / (s1 * t2 - s2 * t1);
  if (!std::isfinite(r)) return false;
  for (int c = 0; c < 3; c++) {
    float e1 = pb[c] - pa[c], e2 = pc[c] - pa[c];
    out->sdir[c] = (t2 * e1 - t1 * e2) * r;
    out->tdir[c] = (s1 * e2 - s2 * e1) * r;
  }
  return true;
}

// The world axis least aligned with n, crossed with n.
void any_perpendicular(const float* n, float* out) {
  float axis[3] = {0, 0, 0};
  float ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
  // Ties go to the earlier axis: n = (0, 1, 0) picks x. The least aligned axis keeps the cross
  // product well away from zero length.
  axis[ax <= ay && ax <= az ? 0 : (ay <= az ? 1 : 2)] = 1;
  cross3(n, axis, out);
  normalize3(out);
}

void finish_tangent(const float* n, const float* a, const float* b, float* tangent) {
  float along = dot3(n, a);
  // Removes the part of a along n, which is exact only for a unit normal.
  for (int c = 0; c < 3; c++) tangent[c] = a[c] - n[c] * along;
  // A vertex with no usable triangle has zero sums and ends up here.
  if (!normalize3(tangent)) any_perpendicular(n, tangent);
  float bitangent[3];
  cross3(n, tangent, bitangent);
  tangent[3] = dot3(bitangent, b) < 0 ? -1.0f : 1.0f;
}

}  // namespace

void build_mesh_tangents(Mesh* mesh) {
  int count = mesh->vertex_count;
  mesh->tangents = (float*)malloc(sizeof(float) * 4 * (count > 0 ? count : 1));
  float* a = (float*)calloc(count > 0 ? 3 * count : 1, sizeof(float));
  float* b = (float*)calloc(count > 0 ? 3 * count : 1, sizeof(float));
  for (int t = 0; t < mesh->triangle_count; t++) {
    const MeshTriangle* tri = &mesh->triangles[t];
    Gradients g;
    if (!triangle_gradients(mesh, tri, &g)) continue;
    for (int k = 0; k < 3; k++) {
      for (int c = 0; c < 3; c++) {
        a[3 * tri->v[k] + c] += g.sdir[c];
        b[3 * tri->v[k] + c] += g.tdir[c];
      }
    }
  }
  for (int i = 0; i < count; i++) finish_tangent(mesh->normals + 3 * i, a + 3 * i, b + 3 * i, mesh->tangents + 4 * i);
  free(a);
  free(b);
}
