// Indexed triangle meshes: per-triangle records, smooth vertex normals, generated texture
// coordinates, colours and tangents, all copied once into one static mesh of the render layer.
// Leans on core/vec3.h and the static meshes of gl/mesh_arrays.h.
#pragma once

#include <cstdint>

// How a mesh is built, apart from how it is drawn. The bits lie clear of every raster and sampler
// bit of a RenderFlags word, so a call that draws and builds at once takes both in one word.
typedef uint32_t MeshOptions;
constexpr MeshOptions RF_NORMALCOLOR = 0x01000000;  // colours from normals, where none are given
constexpr MeshOptions RF_SPHEREUV = 0x02000000;     // spherical texture coordinates, where none are given
constexpr MeshOptions RF_TANGENTS = 0x04000000;     // tangents, where texture coordinates exist

struct MeshTriangle {
  int v[3];          // vertex indices, in the order of the index array
  float normal[3];   // unit face normal; (0, 0, 0) for a zero-area triangle
  float center[3];   // mean of the three corners
};

struct Mesh {
  unsigned int list;
  int vertex_count;
  int triangle_count;
  MeshTriangle* triangles;     // owned
  const float* positions;      // the caller's, 3 floats per vertex
  float* normals;              // owned, 3 floats per vertex, unit length
  const float* texcoords;      // the caller's or generated (RF_SPHEREUV), 3 floats per vertex, or null
  const float* colors;         // the caller's or generated (RF_NORMALCOLOR), RGB per vertex, or null
  float* tangents;             // generated (RF_TANGENTS), 4 floats per vertex, or null
  const int* indices;          // the caller's, 3 per triangle
  float center[3];             // mean of the vertex positions
  float radius;                // largest distance of a vertex from the origin
  const int* normal_indices;   // optional second index array for normal accumulation only
  const int* weld_pairs;       // optional (target, source) pairs copied after accumulation
  int weld_count;
  MeshOptions options;         // only RF_NORMALCOLOR, RF_SPHEREUV and RF_TANGENTS are kept
};

// Arrays passed in are kept by reference and must outlive the mesh; every index must be below
// vertex_count. Builds the static mesh and takes one loading step.
Mesh* create_mesh(const int* indices, const float* positions, const float* texcoords, const float* colors,
                  const int* normal_indices, const int* weld_pairs, int vertex_count, int triangle_count,
                  int weld_count, MeshOptions options);

// Face normals count equally whatever their area. A zero-area triangle adds nothing and gets the
// face normal (0, 0, 0); a vertex that receives no normal at all (every triangle of it has zero
// area, or it is used by none, or its normals cancel) gets (0, 1, 0).
void compute_mesh_normals(Mesh* mesh);

// Mean of the triangle's three corners.
void triangle_center(const float* positions, const int* corner, float center[3]);
// Unit (p0 - p2) x (p1 - p2) of the triangle's corners; false and (0, 0, 0) for a zero-area one.
bool face_normal(const float* positions, const int* corner, float normal[3]);
// One triangle of the normal accumulation, shared with the per-call lit drawer: adds its unit face
// normal to its three vertices (a zero-area triangle adds nothing) and writes it to normal.
void add_face_normal(const float* positions, const int* corner, float* normals, float normal[3]);
// Unit length in place; a zero vector becomes (0, 1, 0).
void normalize_vertex_normals(float* normals, int vertex_count);

// Tangent (xyz, Gram-Schmidt against the normal) plus handedness (+1 or -1) in w. Triangles whose
// texture-coordinate determinant is zero add nothing; a vertex left without a tangent direction
// gets any unit vector perpendicular to its normal. Needs texcoords.
void build_mesh_tangents(Mesh* mesh);

// For each vector v: (atan2(v.x, v.z) / 2pi + 0.5, v.y * 0.5 + 0.5, 0). New heap array.
float* spherical_texcoords(const float* vectors, int count);
// For each vector v: v * 0.5 + 0.5 per component. New heap array.
float* vector_colors(const float* vectors, int count);
// The same two into the caller's array of 3 floats per vector.
void fill_spherical_texcoords(const float* vectors, int count, float* out);
void fill_vector_colors(const float* vectors, int count, float* out);
