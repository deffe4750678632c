// Array draws of meshes: the per-call indexed triangle draw from caller memory, and the static
// meshes, whose arrays and indices live in buffers made once, with a copy of the positions for
// drawing their edges.
// Leans on gl/pipeline.h, gl/vertex_buffers.h and gl/read_back.h for the set count.
#include "gl/mesh_arrays.h"

#include "core/matrix4.h"
#include "gl/pipeline.h"
#include "gl/read_back.h"
#include "gl/vertex_buffers.h"

#include <vector>

namespace {

// Draws indexed triangle meshes either straight from the caller's arrays or from buffers filled
// once. Both ways describe their sources in an ArrayDraw and hand it to draw_array_sources.
// create_static_mesh appends to a shared list and returns a handle, which the static draws turn
// back into a position in that list, so creation must come first. The static draws use whatever
// state is current, while draw_indexed_triangles applies its flags between save_state and
// restore_state.
constexpr int TEXCOORD_SETS_WANTED = 8;
// Negative means not asked yet; a real set is 0 to 7, so the two cannot be confused.
int cached_tangent_set = -1;

struct StaticMesh {
  unsigned int buffer;     // positions, then normals, texture coordinates and colours where given
  unsigned int indices;    // the triangles
  unsigned int edges;      // each triangle's three edges as lines
  // In bytes from the start of buffer. The positions fill the front, so a block that is present
  // starts above 0 and 0 is free to mean absent.
  size_t offsets[4];       // of normals, texture coordinates, colours; 0 where absent
  int colour_components;
  int vertex_count;
  int triangle_count;
  // Kept in main memory because the edge draw tests each triangle's facing on the CPU when culling
  // is on.
  std::vector<float> positions;
  std::vector<unsigned int> triangle_indices;
};

// A handle is the position here plus one, so removing or reordering entries would break handles
// already given out.
std::vector<StaticMesh> meshes;

// The arrays carry no length, so the count comes from the highest index: 0, 1, 2, 2, 1, 3 gives 4.
// An empty list gives 0. Every array given must hold at least that many vertices.
int vertex_count_of(const int* indices, int index_count) {
  int highest = -1;
  for (int i = 0; i < index_count; i++)
    if (indices[i] > highest) highest = indices[i];
  return highest + 1;
}

// Texture coordinates go to every unit the programs sample, as to client sets 3, 2, 1, 0 before.
ArrayDraw mesh_draw(const MeshArrays* arrays, int vertex_count) {
  ArrayDraw d = {};
  d.attribute[ATTRIBUTE_POSITION] = {arrays->positions, 0, 0, 3};
  if (arrays->normals) d.attribute[ATTRIBUTE_NORMAL] = {arrays->normals, 0, 0, 3};
  if (arrays->colors) d.attribute[ATTRIBUTE_COLOUR] = {arrays->colors, 0, 0, arrays->color_components};
  if (arrays->texcoords)
    for (int n = 0; n < FFP_UNITS; n++) d.attribute[ATTRIBUTE_TEXCOORD0 + n] = {arrays->texcoords, 0, 0, 3};
  d.vertex_count = vertex_count;
  return d;
}

// Whether the triangle faces the viewer in window space, counter-clockwise being the front.
bool faces_front(const float* mvp, const float* p0, const float* p1, const float* p2) {
  float x[3], y[3];
  const float* p[3] = {p0, p1, p2};
  for (int i = 0; i < 3; i++) {
    float cx = mvp[0] * p[i][0] + mvp[4] * p[i][1] + mvp[8] * p[i][2] + mvp[12];
    float cy = mvp[1] * p[i][0] + mvp[5] * p[i][1] + mvp[9] * p[i][2] + mvp[13];
    float cw = mvp[3] * p[i][0] + mvp[7] * p[i][1] + mvp[11] * p[i][2] + mvp[15];
    x[i] = cx / cw;
    y[i] = cy / cw;
  }
  // Twice the signed area of the projected triangle: (0,0), (1,0), (0,1) gives 1, a front. Zero
  // area counts as turned away.
  return (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]) > 0;
}

}  // namespace

int tangent_set_for(int texcoord_sets) {
  // Sets count from 0, so 8 or more give set 7, 4 give set 3, and 1 or fewer give set 0.
  if (texcoord_sets >= TEXCOORD_SETS_WANTED) return TEXCOORD_SETS_WANTED - 1;
  return texcoord_sets > 1 ? texcoord_sets - 1 : 0;
}

int tangent_texcoord_set() {
  if (cached_tangent_set < 0) cached_tangent_set = tangent_set_for(max_texcoord_sets());
  return cached_tangent_set;
}

void draw_indexed_triangles(const MeshArrays* arrays, const int* indices, int triangle_count, RenderFlags flags) {
  save_state();
  apply_render_flags(flags);
  ArrayDraw d = mesh_draw(arrays, vertex_count_of(indices, 3 * triangle_count));
  // The indices must not be negative: the cast would turn -1 into a huge index that
  // vertex_count_of never counted.
  d.indices = reinterpret_cast<const unsigned int*>(indices);
  d.index_count = 3 * triangle_count;
  d.kind = BATCH_TRIANGLES;
  draw_array_sources(d);
  restore_state();
}

unsigned int create_static_mesh(const MeshArrays* arrays, const int* indices, int triangle_count) {
  StaticMesh mesh = {};
  mesh.vertex_count = vertex_count_of(indices, 3 * triangle_count);
  mesh.triangle_count = triangle_count;
  mesh.colour_components = arrays->color_components;
  size_t n = static_cast<size_t>(mesh.vertex_count);
  std::vector<float> data(arrays->positions, arrays->positions + 3 * n);
  const float* parts[3] = {arrays->normals, arrays->texcoords, arrays->colors};
  const size_t sizes[3] = {3 * n, 3 * n, static_cast<size_t>(arrays->color_components) * n};
  for (int p = 0; p < 3; p++) {
    if (!parts[p]) continue;
    // Taken before the insert, so it marks where this part begins. With 4 vertices the positions
    // take 48 bytes, putting normals at 48 and texture coordinates at 96.
    mesh.offsets[p] = data.size() * sizeof(float);
    data.insert(data.end(), parts[p], parts[p] + sizes[p]);
  }
  mesh.buffer = create_vertex_buffer(data.data(), data.size() * sizeof(float), BUFFER_STATIC);
  mesh.positions.assign(arrays->positions, arrays->positions + 3 * n);
  mesh.triangle_indices.assign(indices, indices + 3 * triangle_count);
  mesh.indices = create_index_buffer(indices, 3 * sizeof(int) * triangle_count, BUFFER_STATIC);
  std::vector<unsigned int> edges;
  for (int t = 0; t < triangle_count; t++)
    for (int e = 0; e < 3; e++) {
      edges.push_back(mesh.triangle_indices[3 * t + e]);
      // The remainder closes the loop: 0-1, 1-2, 2-0. An edge shared by two triangles is listed
      // twice.
      edges.push_back(mesh.triangle_indices[3 * t + (e + 1) % 3]);
    }
  mesh.edges = create_index_buffer(edges.data(), edges.size() * sizeof(unsigned int), BUFFER_STATIC);
  meshes.push_back(std::move(mesh));
  // The size after the push is the new position plus one, so the first mesh gets 1.
  return static_cast<unsigned int>(meshes.size());
}

namespace {

ArrayDraw static_draw(const StaticMesh& mesh) {
  ArrayDraw d = {};
  d.attribute[ATTRIBUTE_POSITION] = {nullptr, mesh.buffer, 0, 3};
  if (mesh.offsets[0]) d.attribute[ATTRIBUTE_NORMAL] = {nullptr, mesh.buffer, mesh.offsets[0], 3};
  if (mesh.offsets[1])
    for (int n = 0; n < FFP_UNITS; n++) d.attribute[ATTRIBUTE_TEXCOORD0 + n] = {nullptr, mesh.buffer, mesh.offsets[1], 3};
  if (mesh.offsets[2]) d.attribute[ATTRIBUTE_COLOUR] = {nullptr, mesh.buffer, mesh.offsets[2], mesh.colour_components};
  d.vertex_count = mesh.vertex_count;
  return d;
}

}  // namespace

void draw_static_mesh(unsigned int handle) {
  // The handle must be one that create_static_mesh returned; 0 has no entry.
  const StaticMesh& mesh = meshes[handle - 1];
  ArrayDraw d = static_draw(mesh);
  d.index_buffer = mesh.indices;
  d.index_count = 3 * mesh.triangle_count;
  d.kind = BATCH_TRIANGLES;
  draw_array_sources(d);
}

// Drawn as the filled triangles' outlines were: each triangle's three edges, those of triangles the
// culling turns away left out.
void draw_static_mesh_edges(unsigned int handle) {
  const StaticMesh& mesh = meshes[handle - 1];
  const SavedState& s = current_state().saved;
  ArrayDraw d = static_draw(mesh);
  d.kind = BATCH_LINES;
  if (!s.cull) {
    d.index_buffer = mesh.edges;
    d.index_count = 6 * mesh.triangle_count;
    draw_array_sources(d);
    return;
  }
  float mvp[16];
  // Facing depends on the matrices of this moment, so the edge list is rebuilt on every culled
  // draw.
  multiply_matrix4(mvp, matrix_top(MATRIX_PROJECTION, 0), matrix_top(MATRIX_MODELVIEW, 0));
  std::vector<unsigned int> edges;
  const unsigned int* tri = mesh.triangle_indices.data();
  const float* p = mesh.positions.data();
  for (int t = 0; t < mesh.triangle_count; t++, tri += 3) {
    bool front = faces_front(mvp, p + 3 * tri[0], p + 3 * tri[1], p + 3 * tri[2]);
    // With cull_front set the front triangles are dropped, otherwise the others are.
    if (front == s.cull_front) continue;
    for (int e = 0; e < 3; e++) {
      edges.push_back(tri[e]);
      edges.push_back(tri[(e + 1) % 3]);
    }
  }
  // Taken only after the last push_back, since growth moves the storage; the vector must outlive
  // the draw.
  d.indices = edges.data();
  d.index_count = static_cast<int>(edges.size());
  if (d.index_count) draw_array_sources(d);
}
