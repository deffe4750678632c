// The mesh builder: bounds, triangle records, smooth normals with optional welds, generated
// texture coordinates and colours, and the one static mesh a mesh is drawn from.
// Leans on core/vec3.h (face normals), mesh_tangents.cpp and gl/mesh_arrays.h.
#include "geometry/mesh.h"

#include "core/vec3.h"
#include "gl/mesh_arrays.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns the caller's index and vertex arrays into a Mesh with derived data and hands the result to
// the render layer as a static mesh. create_mesh runs the steps in order of need: normals come
// first, because generated texture coordinates and colours are computed from them, then tangents,
// which need texture coordinates, and the static mesh last, when the arrays are complete. The
// normal and fill helpers work on plain arrays, so they also serve callers that have no Mesh.
constexpr MeshOptions MESH_OPTIONS = RF_NORMALCOLOR | RF_SPHEREUV | RF_TANGENTS;

// The sums are doubles, which limits rounding over many vertices. An empty mesh gets centre (0, 0,
// 0) and radius 0.
void compute_bounds(Mesh* mesh) {
  double sum[3] = {0, 0, 0};
  float radius = 0;
  for (int i = 0; i < mesh->vertex_count; i++) {
    const float* p = mesh->positions + 3 * i;
    for (int c = 0; c < 3; c++) sum[c] += p[c];
    float length = (float)std::sqrt((double)p[0] * p[0] + (double)p[1] * p[1] + (double)p[2] * p[2]);
    if (length > radius) radius = length;
  }
  for (int c = 0; c < 3; c++) mesh->center[c] = mesh->vertex_count > 0 ? (float)(sum[c] / mesh->vertex_count) : 0;
  mesh->radius = radius;
}

void fill_triangle_records(Mesh* mesh) {
  for (int t = 0; t < mesh->triangle_count; t++) {
    MeshTriangle* tri = &mesh->triangles[t];
    for (int k = 0; k < 3; k++) tri->v[k] = mesh->indices[3 * t + k];
    triangle_center(mesh->positions, tri->v, tri->center);
  }
}

// Pairs are applied in order, so a later pair sees the result of an earlier one: (5, 2) then (7,
// 5) gives vertex 7 the normal of vertex 2, while the reverse order gives it the old normal of
// vertex 5.
void apply_welds(Mesh* mesh) {
  for (int w = 0; w < mesh->weld_count; w++) {
    int target = mesh->weld_pairs[2 * w];
    int source = mesh->weld_pairs[2 * w + 1];
    for (int c = 0; c < 3; c++) mesh->normals[3 * target + c] = mesh->normals[3 * source + c];
  }
}

}  // namespace

void triangle_center(const float* positions, const int* corner, float center[3]) {
  for (int c = 0; c < 3; c++)
    center[c] = (positions[3 * corner[0] + c] + positions[3 * corner[1] + c] + positions[3 * corner[2] + c]) / 3.0f;
}

bool face_normal(const float* positions, const int* corner, float normal[3]) {
  Vec3 n;
  triangle_normal((const Vec3*)(positions + 3 * corner[0]), (const Vec3*)(positions + 3 * corner[1]),
                  (const Vec3*)(positions + 3 * corner[2]), &n);
  // Usable only when the cross product had a length whose reciprocal is finite.
  bool usable = std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && (n.x != 0 || n.y != 0 || n.z != 0);
  normal[0] = usable ? n.x : 0;
  normal[1] = usable ? n.y : 0;
  normal[2] = usable ? n.z : 0;
  return usable;
}

// Adds onto what normals already holds, so the caller must clear the array before the first
// triangle. On the early return normal is still written, because face_normal stores zeros before
// it returns false.
void add_face_normal(const float* positions, const int* corner, float* normals, float normal[3]) {
  if (!face_normal(positions, corner, normal)) return;
  for (int k = 0; k < 3; k++) {
    float* vertex = normals + 3 * corner[k];
    vertex[0] += normal[0];
    vertex[1] += normal[1];
    vertex[2] += normal[2];
  }
}

void normalize_vertex_normals(float* normals, int vertex_count) {
  for (int i = 0; i < vertex_count; i++) {
    float* n = normals + 3 * i;
    double length = std::sqrt((double)n[0] * n[0] + (double)n[1] * n[1] + (double)n[2] * n[2]);
    float inverse = (float)(1.0 / length);
    // Besides a zero length this catches one too small to invert as a float: a length of 1e-40 has
    // the reciprocal 1e40, above the float limit of about 3.4e38. A NaN normal ends here too.
    if (length == 0 || !std::isfinite(inverse)) {
      n[0] = 0, n[1] = 1, n[2] = 0;
      continue;
    }
    for (int c = 0; c < 3; c++) n[c] *= inverse;
  }
}

void compute_mesh_normals(Mesh* mesh) {
  for (int i = 0; i < 3 * mesh->vertex_count; i++) mesh->normals[i] = 0;
  // The second index array can gather the normals of split vertices on one of them. If a triangle
  // uses vertex 4 in indices but vertex 1 here, vertex 1 receives the sum and vertex 4 needs the
  // weld pair (4, 1). Face normals are then also taken from the positions this array selects.
  const int* source = mesh->normal_indices ? mesh->normal_indices : mesh->indices;
  for (int t = 0; t < mesh->triangle_count; t++)
    add_face_normal(mesh->positions, source + 3 * t, mesh->normals, mesh->triangles[t].normal);
  // Must run before the normalisation, which would turn a target that is still zero into (0, 1,
  // 0). Without normal_indices the weld pairs are ignored.
  if (mesh->normal_indices) apply_welds(mesh);
  normalize_vertex_normals(mesh->normals, mesh->vertex_count);
}

void fill_spherical_texcoords(const float* vectors, int count, float* out) {
  for (int i = 0; i < count; i++) {
    const float* v = vectors + 3 * i;
    // The direction (0, 0, 1) gives 0.5 and (1, 0, 0) gives 0.75. The value jumps between 0 and 1
    // at the -z direction, so a triangle across that seam interpolates through nearly the whole
    // range.
    out[3 * i] = (float)(std::atan2((double)v[0], (double)v[2]) / (2 * M_PI) + 0.5);
    out[3 * i + 1] = v[1] * 0.5f + 0.5f;
    out[3 * i + 2] = 0;
  }
}

// Maps -1..1 to 0..1, so the normal (0, 1, 0) becomes the colour (0.5, 1, 0.5).
void fill_vector_colors(const float* vectors, int count, float* out) {
  for (int i = 0; i < 3 * count; i++) out[i] = vectors[i] * 0.5f + 0.5f;
}

float* spherical_texcoords(const float* vectors, int count) {
  // Room for at least one vector, so a count of 0 still asks for a non-zero size. The caller owns
  // the array.
  float* out = (float*)malloc(sizeof(float) * 3 * (count > 0 ? count : 1));
  fill_spherical_texcoords(vectors, count, out);
  return out;
}

float* vector_colors(const float* vectors, int count) {
  float* out = (float*)malloc(sizeof(float) * 3 * (count > 0 ? count : 1));
  fill_vector_colors(vectors, count, out);
  return out;
}

Mesh* create_mesh(const int* indices, const float* positions, const float* texcoords, const float* colors,
                  const int* normal_indices, const int* weld_pairs, int vertex_count, int triangle_count,
                  int weld_count, MeshOptions options) {
  // calloc leaves tangents null, which the check before build_mesh_tangents relies on.
  Mesh* mesh = (Mesh*)calloc(1, sizeof(Mesh));
  mesh->vertex_count = vertex_count;
  mesh->triangle_count = triangle_count;
  mesh->positions = positions;
  mesh->texcoords = texcoords;
  mesh->colors = colors;
  mesh->indices = indices;
  mesh->normal_indices = normal_indices;
  mesh->weld_pairs = weld_pairs;
  mesh->weld_count = weld_count;
  mesh->options = options & MESH_OPTIONS;
  mesh->triangles = (MeshTriangle*)calloc(triangle_count > 0 ? triangle_count : 1, sizeof(MeshTriangle));
  mesh->normals = (float*)calloc(vertex_count > 0 ? 3 * vertex_count : 1, sizeof(float));

  compute_bounds(mesh);
  fill_triangle_records(mesh);
  compute_mesh_normals(mesh);
  // The option bit stays set when the caller supplied the array, so the bit alone does not tell a
  // generated heap array from the caller's. The same holds for colours.
  if (!mesh->texcoords && (mesh->options & RF_SPHEREUV))
    mesh->texcoords = spherical_texcoords(mesh->normals, vertex_count);
  if (!mesh->colors && (mesh->options & RF_NORMALCOLOR)) mesh->colors = vector_colors(mesh->normals, vertex_count);
  if (!mesh->tangents && (mesh->options & RF_TANGENTS) && mesh->texcoords) build_mesh_tangents(mesh);

  MeshArrays arrays = {mesh->positions, mesh->normals, mesh->texcoords, mesh->colors, 3, mesh->tangents};
  mesh->list = create_static_mesh(&arrays, mesh->indices, triangle_count);
  return mesh;
}
