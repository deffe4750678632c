// Shape generators: vertex grids of parametric surfaces and their cell triangles, the box, the
// cone. The arrays are made once and kept by the mesh for the life of the process.
// Leans on geometry/mesh.h.
#include "geometry/shapes.h"

#include <cmath>
#include <cstdlib>

namespace {

// Builds vertex and index arrays for simple shapes and hands them to create_mesh. The sphere,
// hemisphere, cylinder and flat grid share one path: allocate_grid, a loop that fills the
// positions, texture coordinates, then finish_grid for the triangles. They depend on one layout,
// in which row i, column k is vertex i * (slices + 1) + k. The wrapped sphere, box and cone index
// their vertices differently and fill their own arrays.
enum CellOrder { CELLS_SPHERE, CELLS_CYLINDER };

// slices and stacks count cells, so the vertex arrays hold one more column and one more row than
// that.
struct Grid {
  int slices;
  int stacks;
  float* positions;
  float* texcoords;
  int* indices;
};

Grid allocate_grid(int slices, int stacks) {
  // 8 slices and 4 stacks give 9 x 5 = 45 vertices and 64 triangles.
  int vertices = (slices + 1) * (stacks + 1);
  int triangles = 2 * slices * stacks;
  Grid grid = {slices, stacks, nullptr, nullptr, nullptr};
  grid.positions = (float*)malloc(sizeof(float) * 3 * vertices);
  grid.texcoords = (float*)malloc(sizeof(float) * 3 * vertices);
  grid.indices = (int*)malloc(sizeof(int) * 3 * (triangles > 0 ? triangles : 1));
  return grid;
}

void set3(float* out, float a, float b, float c) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
}

void set_triangle(int* out, int a, int b, int c) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
}

void fill_cells(Grid* grid, CellOrder order) {
  int s = grid->slices;
  int* out = grid->indices;
  for (int i = 0; i < grid->stacks; i++) {
    for (int k = 0; k < s; k++, out += 6) {
      int e = i * (s + 1) + k;
      // With 4 slices, row 1, column 2 has e = 7: its neighbour is 8 and the two vertices in the
      // next row are 12 and 13. The first triangle is (7, 12, 13).
      set_triangle(out, e, e + s + 1, e + s + 2);
      // Both orders give the same second triangle with the same winding and differ only in which
      // corner comes first: (7, 13, 8) or (8, 7, 13) for the cell above.
      if (order == CELLS_SPHERE)
        set_triangle(out + 3, e, e + s + 2, e + 1);
      else
        set_triangle(out + 3, e + 1, e, e + s + 2);
    }
  }
}

void fill_grid_texcoords(Grid* grid) {
  for (int i = 0; i <= grid->stacks; i++)
    for (int k = 0; k <= grid->slices; k++)
      set3(grid->texcoords + 3 * (i * (grid->slices + 1) + k), (float)k / grid->slices, (float)i / grid->stacks, 0);
}

// Angles are rounded to single precision before the sines, as the surfaces are specified.
void sphere_position(float* out, float theta, float phi) {
  // phi is measured down from +y and theta from +z towards +x, so both at a quarter turn give (1,
  // 0, 0).
  double sp = std::sin((double)phi);
  set3(out, (float)(sp * std::sin((double)theta)), (float)std::cos((double)phi), (float)(sp * std::cos((double)theta)));
}

Mesh* finish_grid(Grid* grid, CellOrder order, MeshOptions options) {
  // Fills only the indices; positions and texture coordinates must already be complete, as
  // create_mesh receives them next.
  fill_cells(grid, order);
  int vertices = (grid->slices + 1) * (grid->stacks + 1);
  return create_mesh(grid->indices, grid->positions, grid->texcoords, nullptr, nullptr, nullptr, vertices,
                     2 * grid->slices * grid->stacks, 0, options);
}

// One longitude per column over `turn` full turns, and `span` of a half turn over the rows.
Mesh* spherical_grid(int slices, int stacks, double turn, double span, MeshOptions options) {
  Grid grid = allocate_grid(slices, stacks);
  for (int i = 0; i <= stacks; i++) {
    // With 4 stacks a span of 1.0 steps 45 degrees per row and reaches the lower pole; 0.5 steps
    // 22.5 degrees and stops at the equator.
    float phi = (float)(i * span * M_PI / stacks);
    for (int k = 0; k <= slices; k++) {
      // A turn of 1.001 puts the last column at 360.36 degrees. The column stays a separate set of
      // vertices, so its texture coordinate can be 1 where the first column has 0.
      float theta = (float)(2 * k * M_PI / slices * turn);
      sphere_position(grid.positions + 3 * (i * (slices + 1) + k), theta, phi);
    }
  }
  fill_grid_texcoords(&grid);
  return finish_grid(&grid, CELLS_SPHERE, options);
}

}  // namespace

Mesh* create_sphere(int slices, int stacks, MeshOptions options) {
  return spherical_grid(slices, stacks, 1.001, 1.0, options);
}

Mesh* create_hemisphere(int slices, int stacks, MeshOptions options) {
  // The rim at the equator is left open; no base triangles are added.
  return spherical_grid(slices, stacks, 1.0, 0.5, options);
}

Mesh* create_cylinder(int slices, int stacks, MeshOptions options) {
  Grid grid = allocate_grid(slices, stacks);
  for (int i = 0; i <= stacks; i++) {
    for (int k = 0; k <= slices; k++) {
      float theta = (float)(2 * k * M_PI / slices);
      // Rows run downward: 3 stacks give y = 1.5, 0.5, -0.5, -1.5. Only the side is built, without
      // end caps.
      set3(grid.positions + 3 * (i * (slices + 1) + k), (float)std::sin((double)theta), stacks * 0.5f - i,
           (float)std::cos((double)theta));
    }
  }
  fill_grid_texcoords(&grid);
  return finish_grid(&grid, CELLS_CYLINDER, options);
}

Mesh* create_grid(int columns, int rows, float cell_x, float cell_z, MeshOptions options) {
  Grid grid = allocate_grid(columns, rows);
  for (int i = 0; i <= rows; i++) {
    for (int k = 0; k <= columns; k++) {
      float* p = grid.positions + 3 * (i * (columns + 1) + k);
      // columns / 2 and rows / 2 are integer divisions. Five columns run from -2.5 to 2.5 cells,
      // while four run from -2.5 to 1.5.
      set3(p, (k - (columns / 2 + 0.5f)) * cell_x, 0, (i - (rows / 2 + 0.5f)) * cell_z);
      // Whole cell numbers instead of the 0 to 1 range of fill_grid_texcoords, so the texture has
      // to be in a repeating wrap mode.
      set3(grid.texcoords + 3 * (i * (columns + 1) + k), (float)k, (float)i, 0);
    }
  }
  // With positive cell sizes this winding faces +y; negating just one of them turns the triangles
  // over.
  return finish_grid(&grid, CELLS_SPHERE, options);
}

Mesh* create_sphere_wrapped(int slices, int stacks, MeshOptions options) {
  // Rows are slices vertices long here, not slices + 1, so fill_cells and its stride cannot be
  // used.
  int vertices = slices * (stacks + 1);
  int triangles = 2 * slices * stacks;
  float* positions = (float*)malloc(sizeof(float) * 3 * vertices);
  float* texcoords = (float*)malloc(sizeof(float) * 3 * vertices);
  int* indices = (int*)malloc(sizeof(int) * 3 * (triangles > 0 ? triangles : 1));
  for (int i = 0; i <= stacks; i++) {
    // The tiny offset keeps the first row off the exact pole.
    float phi = (float)((i + 0.0000001) * M_PI / stacks);
    for (int k = 0; k < slices; k++) {
      sphere_position(positions + 3 * (i * slices + k), (float)(2 * k * M_PI / slices), phi);
      set3(texcoords + 3 * (i * slices + k), (float)k / slices, (float)i / stacks, 0);
    }
  }
  int* out = indices;
  for (int i = 0; i < stacks; i++) {
    for (int k = 0; k < slices; k++, out += 6) {
      // Closes the ring by sharing vertices: with 8 slices, column 7 joins back to column 0 of the
      // same row.
      int next = (k + 1) % slices;
      set_triangle(out, i * slices + k, (i + 1) * slices + k, (i + 1) * slices + next);
      set_triangle(out + 3, i * slices + k, (i + 1) * slices + next, i * slices + next);
    }
  }
  return create_mesh(indices, positions, texcoords, nullptr, nullptr, nullptr, vertices, triangles, 0, options);
}

Mesh* create_box(float a, MeshOptions options) {
  // Four corners per face as unit signs, in the order the faces' texture squares are laid.
  static const signed char corners[24][3] = {
      {-1, 1, -1}, {1, 1, -1},  {1, 1, 1},   {-1, 1, 1},    // top
      {-1, -1, -1}, {1, -1, -1}, {1, -1, 1},  {-1, -1, 1},  // bottom
      {-1, -1, -1}, {1, -1, -1}, {1, 1, -1},  {-1, 1, -1},  // back
      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},   {-1, 1, 1},   // front
      {1, -1, -1},  {1, -1, 1},  {1, 1, 1},   {1, 1, -1},   // right
      {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {-1, 1, -1},  // left
  };
  // The corner lists above do not all circle their face in the same direction. Top, back and right
  // therefore take their corners in reversed order, which makes all twelve triangles face outward.
  // Changing a row of corners means checking its two triangles here.
  static const int triangles[12][3] = {
      {0, 2, 1},    {0, 3, 2},    {4, 5, 6},    {4, 6, 7},    {8, 10, 9},   {8, 11, 10},
      {12, 13, 14}, {12, 14, 15}, {16, 18, 17}, {16, 19, 18}, {20, 21, 22}, {20, 22, 23},
  };
  static const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float* positions = (float*)malloc(sizeof(float) * 3 * 24);
  float* texcoords = (float*)malloc(sizeof(float) * 3 * 24);
  int* indices = (int*)malloc(sizeof(int) * 3 * 12);
  for (int v = 0; v < 24; v++) {
    set3(positions + 3 * v, corners[v][0] * a, corners[v][1] * a, corners[v][2] * a);
    // v % 4 gives each face the whole square: vertex 6 is the third corner of its face and gets
    // (1, 1).
    set3(texcoords + 3 * v, square[v % 4][0], square[v % 4][1], 0);
  }
  for (int t = 0; t < 12; t++) set_triangle(indices + 3 * t, triangles[t][0], triangles[t][1], triangles[t][2]);
  return create_mesh(indices, positions, texcoords, nullptr, nullptr, nullptr, 24, 12, 0, options);
}

Mesh* create_cone(float height, float radius, int segments, MeshOptions options) {
  float* positions = (float*)malloc(sizeof(float) * 3 * (segments + 1));
  int* indices = (int*)malloc(sizeof(int) * 3 * (segments > 0 ? segments : 1));
  // The apex is vertex 0, which shifts the ring to vertices 1 to segments.
  set3(positions, 0, height, 0);
  for (int j = 0; j < segments; j++) {
    double angle = 2 * M_PI * j / segments;
    set3(positions + 3 * (j + 1), (float)(radius * std::sin(angle)), 0, (float)(radius * std::cos(angle)));
    // The modulo closes the ring: with 4 segments the last triangle is (0, 4, 1). For positive
    // height and radius this order faces outward.
    set_triangle(indices + 3 * j, 0, j + 1, (j + 1) % segments + 1);
  }
  return create_mesh(indices, positions, nullptr, nullptr, nullptr, nullptr, segments + 1, segments, 0, options);
}
