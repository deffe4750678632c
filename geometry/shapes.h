// Parametric shapes built through create_mesh: box, sphere, hemisphere, cylinder, seamless sphere,
// flat grid and cone. All triangles face outward; options are handed to create_mesh.
// Leans on geometry/mesh.h.
#pragma once

#include "geometry/mesh.h"

// 24 vertices (four per face, none shared) and 12 triangles; every face shows the whole texture.
Mesh* create_box(float half_size, MeshOptions options);
// (slices + 1) x (stacks + 1) vertices, rows from the pole (0, 1, 0) down; the longitude runs 0.1 %
// past a full turn so that the last column overlaps the first.
Mesh* create_sphere(int slices, int stacks, MeshOptions options);
// The upper half, columns ending at exactly a full turn.
Mesh* create_hemisphere(int slices, int stacks, MeshOptions options);
// Radius 1, one unit per row, centred on y = 0.
Mesh* create_cylinder(int slices, int stacks, MeshOptions options);
// slices x (stacks + 1) vertices without a seam column; the first row stays just off the pole.
Mesh* create_sphere_wrapped(int slices, int stacks, MeshOptions options);
// In the plane y = 0, one texture repeat per cell.
Mesh* create_grid(int columns, int rows, float cell_x, float cell_z, MeshOptions options);
// Apex (0, height, 0) over a ring of segments in y = 0; no base, no texture coordinates.
Mesh* create_cone(float height, float radius, int segments, MeshOptions options);
