// The mesh builder and mesh drawing in a real context: shape counts, normals, generated
// coordinates and colours, tangents, welds, zero-area triangles, and the display list's pixels.
// Leans on geometry/shapes.h, geometry/mesh_draw.h and the geometry GL fixture.
#include "geometry/mesh_draw.h"
#include "geometry/draw_counts.h"
#include "geometry/shapes.h"

#include "core/scratch_pool.h"
#include "geometry_gl_fixture.h"
#include "gl/draw.h"
#include "gl/pipeline.h"
#include "gl/render_flags.h"
#include "support/error_recorder.h"
#include "support/gl_kind_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds meshes with the shape generators and create_mesh, compares their arrays with values
// worked out by hand, then draws some and checks pixels, counters and restored state. SetUp opens
// a context for every test, the building ones included, and TearDown fails a test that left an
// error text behind. Drawing tests call look_from first, because it resets the state, then set the
// colour and read the counters before they draw.
class MeshGl : public GlKindTest {
 protected:
  void SetUp() override {
    if (!geometry_gl_open(context_kind())) GTEST_SKIP() << "no GL context";
  }
  void TearDown() override { EXPECT_TRUE(recorded_texts().empty()); }
};

// The drawing tests run on every context kind; the mesh building above them needs only one.
using MeshDrawGl = MeshGl;

float length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The tolerance holds for each component by itself; 0 asks for exact equality.
void expect_vec3(const float* v, float x, float y, float z, float tolerance = 1e-6f) {
  EXPECT_NEAR(v[0], x, tolerance);
  EXPECT_NEAR(v[1], y, tolerance);
  EXPECT_NEAR(v[2], z, tolerance);
}

TEST_F(MeshGl, SphereCountsPoleRowAndUnitNormals) {
  Mesh* sphere = create_sphere(32, 32, 0);
  // 33 rows of 33 vertices, since the seam column and both poles are stored in full, and 2 * 32 *
  // 32 triangles.
  EXPECT_EQ(sphere->vertex_count, 1089);
  EXPECT_EQ(sphere->triangle_count, 2048);
  // The whole first row sits on the pole, so triangles with two corners there have no area. They
  // must not turn the normals below into NaN.
  for (int k = 0; k <= 32; k++) expect_vec3(sphere->positions + 3 * k, 0, 1, 0, 0);
  for (int i = 0; i < sphere->vertex_count; i++) {
    const float* n = sphere->normals + 3 * i;
    ASSERT_TRUE(std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2])) << "vertex " << i;
    ASSERT_NEAR(length3(n), 1, 1e-5) << "vertex " << i;
  }
  // Away from the poles a sphere's normal is its position.
  const float* middle = sphere->normals + 3 * (16 * 33 + 5);
  // Row 16 of 0 to 32 is the equator, and vertex 533 is its column 5. The tolerance is wide
  // because the normal comes from flat triangles around the vertex, not from the sphere itself.
  expect_vec3(middle, sphere->positions[3 * (16 * 33 + 5)], sphere->positions[3 * (16 * 33 + 5) + 1],
              sphere->positions[3 * (16 * 33 + 5) + 2], 0.01f);
  EXPECT_NEAR(sphere->radius, 1, 1e-6);
}

TEST_F(MeshGl, BoxNormalsAreTheirFaceNormals) {
  Mesh* box = create_box(1.0f, 0);
  // Four vertices for each of six faces: corners shared between faces would blend three normals
  // and round off the edges.
  ASSERT_EQ(box->vertex_count, 24);
  ASSERT_EQ(box->triangle_count, 12);
  const float faces[6][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
  // Vertices come in fours and triangles in twos per face, in the order of the table: vertex 9
  // belongs to face 2, which looks along -z.
  for (int v = 0; v < 24; v++) expect_vec3(box->normals + 3 * v, faces[v / 4][0], faces[v / 4][1], faces[v / 4][2]);
  for (int t = 0; t < 12; t++) {
    const float* f = faces[t / 2];
    expect_vec3(box->triangles[t].normal, f[0], f[1], f[2]);
  }
  expect_vec3(box->center, 0, 0, 0);
  // The radius reaches to a corner; with a half-size of 1 that is the square root of 1 + 1 + 1.
  EXPECT_NEAR(box->radius, std::sqrt(3.0f), 1e-6);
}

// Triangle 0 faces +z, triangle 1 faces +x.
TEST_F(MeshGl, SphericalCoordinatesAndNormalColoursWhenNoneAreGiven) {
  static const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
  static const int indices[] = {0, 1, 2, 3, 4, 5};
  // No texture coordinates or colours are passed, so the two flags have create_mesh make both
  // arrays.
  Mesh* mesh = create_mesh(indices, positions, nullptr, nullptr, nullptr, nullptr, 6, 2, 0,
                           RF_SPHEREUV | RF_NORMALCOLOR);
  ASSERT_NE(mesh->texcoords, nullptr);
  ASSERT_NE(mesh->colors, nullptr);
  for (int v = 0; v < 3; v++) {
    expect_vec3(mesh->texcoords + 3 * v, 0.5f, 0.5f, 0);
    // A colour is the normal halved plus 0.5: (0, 0, 1) gives (0.5, 0.5, 1).
    expect_vec3(mesh->colors + 3 * v, 0.5f, 0.5f, 1.0f);
  }
  for (int v = 3; v < 6; v++) {
    // Turning the normal a quarter circle from +z to +x moves s by a quarter, from 0.5 to 0.75,
    // while t stays at the middle.
    expect_vec3(mesh->texcoords + 3 * v, 0.75f, 0.5f, 0);
    expect_vec3(mesh->colors + 3 * v, 1.0f, 0.5f, 0.5f);
  }
  Mesh* box = create_box(1.0f, RF_SPHEREUV);
  expect_vec3(box->texcoords + 3 * 2, 1, 1, 0);  // the box brings its own squares
}

TEST_F(MeshGl, CallerArraysWinOverGeneratedOnes) {
  static const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  static const float texcoords[] = {0.1f, 0.2f, 0, 0.3f, 0.4f, 0, 0.5f, 0.6f, 0};
  static const float colors[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  static const int indices[] = {0, 1, 2};
  Mesh* mesh = create_mesh(indices, positions, texcoords, colors, nullptr, nullptr, 3, 1, 0,
                           RF_SPHEREUV | RF_NORMALCOLOR | RF_ADD);
  // The mesh keeps the caller's pointers instead of copying, so these arrays must live as long as
  // the mesh; here they are static.
  EXPECT_EQ(mesh->texcoords, texcoords);
  EXPECT_EQ(mesh->colors, colors);
  // The mesh does not keep every flag it is given: RF_ADD is dropped from its options.
  EXPECT_EQ(mesh->options, RF_SPHEREUV | RF_NORMALCOLOR);
  expect_vec3(mesh->normals, 0, 0, 1);
}

// Triangle 1 names vertex 0 twice; vertex 3 is used only by it and gets the defined (0, 1, 0).
TEST_F(MeshGl, ZeroAreaTrianglesAddNoNormal) {
  static const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5};
  static const int indices[] = {0, 1, 2, 0, 0, 3};
  Mesh* mesh = create_mesh(indices, positions, nullptr, nullptr, nullptr, nullptr, 4, 2, 0, 0);
  expect_vec3(mesh->normals, 0, 0, 1);
  // Vertex 3 gathers nothing from its only triangle, and scaling a zero sum to unit length would
  // give NaN; the fixed upward normal takes its place.
  expect_vec3(mesh->normals + 9, 0, 1, 0);
  // The triangle's own normal stays zero and does not get the fallback.
  expect_vec3(mesh->triangles[1].normal, 0, 0, 0);
}

// A strip folded along x = 1 whose seam vertex 4 duplicates vertex 1: without the weld it would
// keep only one face's normal; welded it takes the normal accumulated at vertex 1.
TEST_F(MeshGl, WeldPairsCopyTheAccumulatedNormal) {
  static const float positions[] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 2, 1, 0, 1, 0, 1};
  static const int indices[] = {0, 2, 1, 1, 2, 3, 4, 6, 5};
  // The third triangle is drawn with vertices 4, 6, 5 but adds its normal to 1, 3, 5. Vertex 1
  // thus gathers (0, 1, 0) twice and (-1, 1, 0) once; summed unscaled that is (-1, 3, 0), about
  // (-0.32, 0.95, 0) at unit length.
  static const int normal_indices[] = {0, 2, 1, 1, 2, 3, 1, 3, 5};
  // Pairs of target and source: vertex 4 takes the normal of 1, and vertex 6 that of 3. The count
  // passed to create_mesh is in pairs, so 2 and not 4.
  static const int welds[] = {4, 1, 6, 3};
  Mesh* mesh = create_mesh(indices, positions, nullptr, nullptr, normal_indices, welds, 7, 3, 2, 0);
  for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(mesh->normals[12 + c], mesh->normals[3 + c]);
  // The bounds are loose enough to hold whether or not the faces are weighted by their area.
  EXPECT_LT(mesh->normals[3], -0.1f) << "the seam normal leans towards the folded face";
  EXPECT_GT(mesh->normals[4], 0.5f);
}

TEST_F(MeshGl, TangentsFollowTheTextureS) {
  Mesh* grid = create_grid(4, 4, 1.0f, 1.0f, RF_TANGENTS);
  ASSERT_NE(grid->tangents, nullptr);
  for (int v = 0; v < grid->vertex_count; v++) {
    // Tangents take four floats a vertex, unlike the three of normals. The first three are the
    // direction in which s grows, here +x; the fourth is a sign, and either one passes.
    expect_vec3(grid->tangents + 4 * v, 1, 0, 0);
    EXPECT_EQ(std::fabs(grid->tangents[4 * v + 3]), 1.0f);
  }
  expect_vec3(grid->normals, 0, 1, 0);
}

TEST_F(MeshGl, GeneratorCountsAndUnitNormals) {
  struct ShapeCase {
    const char* name;
    Mesh* mesh;
    int vertices, triangles;
  };
  // Counts follow from the segments: a grid of columns and rows has one more vertex each way and
  // two triangles per cell. The wrapped sphere has 16 columns and not 17, because its last cells
  // join back to the first column, and the cylinder's 72 = 2 * 12 * 3 leaves no room for end caps.
  const ShapeCase cases[] = {
      {"hemisphere 16 x 8", create_hemisphere(16, 8, 0), 17 * 9, 256},
      {"wrapped sphere 16 x 8", create_sphere_wrapped(16, 8, 0), 16 * 9, 256},
      {"cylinder 12 x 3", create_cylinder(12, 3, 0), 13 * 4, 72},
      {"grid 5 x 2", create_grid(5, 2, 0.5f, 2.0f, 0), 6 * 3, 20},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh->vertex_count, c.vertices);
    EXPECT_EQ(c.mesh->triangle_count, c.triangles);
    for (int i = 0; i < c.mesh->vertex_count; i++) ASSERT_NEAR(length3(c.mesh->normals + 3 * i), 1, 1e-5) << i;
  }
  // The wrapped sphere's first row sits just off the pole, so its normals there still point up.
  EXPECT_GT(cases[1].mesh->normals[1], 0.95f);
  // Vertex 8 * 17 opens the last of the nine rows; its height may fall below 0 only by rounding.
  EXPECT_GT(cases[0].mesh->positions[3 * (8 * 17) + 1], -1e-6f) << "the hemisphere ends at the equator";
}

TEST_F(MeshGl, ConeAndCylinderFaceOutward) {
  Mesh* cone = create_cone(1.0f, 0.5f, 12, 0);
  // Twelve ring vertices and the tip, with one triangle per segment and no base disc.
  EXPECT_EQ(cone->vertex_count, 13);
  EXPECT_EQ(cone->triangle_count, 12);
  Mesh* cylinder = create_cylinder(16, 4, 0);
  for (Mesh* mesh : {cone, cylinder}) {
    for (int t = 0; t < mesh->triangle_count; t++) {
      const MeshTriangle& tri = mesh->triangles[t];
      // Both shapes stand around the y axis, so only x and z tell outward from inward. A flat cap
      // would give exactly 0 and fail.
      float outward = tri.normal[0] * tri.center[0] + tri.normal[2] * tri.center[2];
      ASSERT_GT(outward, 0) << "triangle " << t;
    }
  }
}

TEST_P(MeshDrawGl, DisplayListDrawsTheSphereInTheCurrentColour) {
  Mesh* sphere = create_sphere(32, 32, 0);
  look_from(3);
  set_colour_rgb(1.0f, 0.5f, 0.0f);
  // Read after look_from, which resets the state, and before the draw whose RF_NOCULL changes it.
  bool culling_before = current_state().saved.cull;
  int pc = frame_stats().stats_pc, vc = frame_stats().stats_vc;
  draw_mesh(sphere, RF_NOCULL);
  EXPECT_EQ(current_state().saved.cull, culling_before) << "draw_mesh restores the raster state";
  // A draw through the display list must still raise the counters by the mesh's full triangle and
  // vertex counts.
  EXPECT_EQ(frame_stats().stats_pc - pc, 2048);
  EXPECT_EQ(frame_stats().stats_vc - vc, 1089);
  expect_rgb(probe(0.5f, 0.5f), 255, 128, 0);
  // From distance 3 a unit sphere reaches about 0.35 of the way from the middle to the edge of a
  // 90 degree view. This probe lies 0.9 of the way out, so it sees the cleared background.
  expect_rgb(probe(0.05f, 0.05f), 0, 0, 0);
}

TEST_P(MeshDrawGl, TriangleArraysDrawWithTheirColours) {
  static const float positions[] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
  // Colours here have four floats a vertex, where a mesh's own colours have three.
  static const float colors[] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  static const int indices[] = {0, 1, 2};
  look_from(2);
  int pc = frame_stats().stats_pc;
  // The triangle's normal is +z while the camera looks from negative z, so it shows its back and
  // needs RF_NOCULL to appear.
  draw_triangle_arrays(positions, nullptr, nullptr, colors, indices, 3, 1, RF_NOCULL);
  // A triangle count of 0 must add nothing to the counter, which is why the two calls together
  // raise it by 1.
  draw_triangle_arrays(positions, nullptr, nullptr, colors, indices, 3, 0, RF_NOCULL);
  EXPECT_EQ(frame_stats().stats_pc - pc, 1);
  expect_rgb(probe(0.5f, 0.45f), 0, 255, 0);
}

TEST_P(MeshDrawGl, LitTrianglesAndTheNormalsViewCountAndRestore) {
  static const float positions[] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
  static const int indices[] = {0, 1, 2};
  Mesh* box = create_box(0.5f, 0);
  look_from(2);
  set_colour_rgb(1, 1, 1);
  int pc = frame_stats().stats_pc, vc = frame_stats().stats_vc;
  draw_triangles_lit(positions, nullptr, indices, 3, 1, RF_NOCULL | RF_NORMALCOLOR);
  // Whatever scratch memory the lit draw took must be given back by the time it returns.
  EXPECT_EQ(scratch_in_use(), 0u);
  // Normal (0, 0, 1) as a colour is (0.5, 0.5, 1).
  expect_rgb(probe(0.5f, 0.45f), 128, 128, 255);
  draw_mesh_normals(box, 0.3f, 0.3f, 0);
  // One lit triangle plus the box's 12, and below 3 vertices plus its 24: the normals view counts
  // the mesh it shows.
  EXPECT_EQ(frame_stats().stats_pc - pc, 1 + 12);
  EXPECT_EQ(frame_stats().stats_vc - vc, 3 + 24);
  // Culling is on again after the RF_NOCULL draw, and the normals view leaves no line smoothing
  // behind.
  EXPECT_TRUE(current_state().saved.cull);
  EXPECT_FALSE(current_state().saved.line_smooth);
}

// The TEST_P tests above get their context kinds from here; without it they would run on none.
INSTANTIATE_GL_KINDS(MeshDrawGl);

}  // namespace
