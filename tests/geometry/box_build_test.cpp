// The box builders without GL: every face counter-clockwise from outside, the oriented boxes'
// length and cross-section, and the defined cross-section along the x axis.
// Leans on geometry/boxes.h.
#include "geometry/boxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the vertex arrays of the box builders by arithmetic alone. Each test has a builder fill a
// plain float array, three floats a vertex and four vertices a quad, then reads corners back
// through at() and measures them with the small vector helpers. The winding tests hand the whole
// box to expect_faces_outward; the others rely on fixed vertex numbers, so a change in the
// builders' vertex order breaks them even when the shape stays the same.
struct V3 {
  float x, y, z;
};

V3 at(const float* v, int i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(V3 a) { return std::sqrt(dot(a, a)); }

// A box repeats each corner the same number of times across its quads, so the plain average of all
// vertices is still the box's middle.
V3 mean(const float* box) {
  V3 sum = {0, 0, 0};
  for (int v = 0; v < BOX_VERTICES; v++) sum = {sum.x + box[3 * v], sum.y + box[3 * v + 1], sum.z + box[3 * v + 2]};
  return {sum.x / BOX_VERTICES, sum.y / BOX_VERTICES, sum.z / BOX_VERTICES};
}

// Each quad's winding normal points from the box's middle through the quad's middle.
void expect_faces_outward(const float* box) {
  V3 middle = mean(box);
  // One quad is 4 vertices of 3 floats, so face 2 starts at float 24.
  for (int face = 0; face < 6; face++) {
    const float* q = box + 12 * face;
    V3 normal = cross(sub(at(q, 1), at(q, 0)), sub(at(q, 2), at(q, 0)));
    // Vertices 0 and 2 are opposite corners of the quad, so halfway between them is its middle.
    V3 face_middle = {(q[0] + q[6]) / 2, (q[1] + q[7]) / 2, (q[2] + q[8]) / 2};
    // The comparison is strict: a quad collapsed to zero area has a zero normal and fails too, as
    // does a NaN.
    EXPECT_GT(dot(normal, sub(face_middle, middle)), 0) << "face " << face;
  }
}

TEST(BoxBuild, AxisBoxFacesAreCounterClockwiseFromOutside) {
  // Unequal halves and a centre off the origin make swapped axes or a lost offset show up.
  const float centre[3] = {1, -2, 3}, half[3] = {0.5f, 1.0f, 2.0f};
  float box[3 * BOX_VERTICES];
  build_box_vertices(centre, half, 1, box);
  expect_faces_outward(box);
  // Each vertex must lie one half-size from the centre on every axis. With centre x = 1 and half
  // 0.5 the only x values that pass are 0.5 and 1.5.
  for (int v = 0; v < BOX_VERTICES; v++) {
    EXPECT_FLOAT_EQ(std::fabs(box[3 * v] - 1), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(box[3 * v + 1] + 2), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(box[3 * v + 2] - 3), 2.0f);
  }
}

TEST(BoxBuild, OrientedBoxFacesAreCounterClockwiseFromOutside) {
  // Covers a plain axis, a slanted direction, and both ways along x, one of them not of unit
  // length.
  const float directions[][3] = {{0, 1, 0}, {0.3f, -0.2f, 0.9f}, {1, 0, 0}, {-2, 0, 0}, {0, 0, -1}};
  const float base[3] = {0.5f, 0.5f, -1}, size[3] = {0.2f, 0.5f, 0.3f};
  for (const float* d : directions) {
    float box[3 * BOX_VERTICES];
    build_oriented_box_vertices(base, d, 1, size, box);
    SCOPED_TRACE(testing::Message() << "direction " << d[0] << " " << d[1] << " " << d[2]);
    expect_faces_outward(box);
  }
}

// Base quad first, far quad second: vertex 0 of the base is B(-,-), vertex 3 of the far quad F(-,-).
TEST(BoxBuild, OrientedLengthScalesWithDirectionCrossSectionDoesNot) {
  const float base[3] = {0, 0, 0}, size[3] = {0.25f, 0.5f, 0.75f};
  // 0.6 and 0.8 give length 1 (0.36 + 0.64), and doubled they give length 2 (1.44 + 2.56), so only
  // the length of the direction differs between the two boxes.
  const float unit[3] = {0, 0.6f, 0.8f}, twice[3] = {0, 1.2f, 1.6f};
  float short_box[3 * BOX_VERTICES], long_box[3 * BOX_VERTICES];
  build_oriented_box_vertices(base, unit, 1, size, short_box);
  build_oriented_box_vertices(base, twice, 1, size, long_box);
  // Vertex 7 is vertex 3 of the second quad, the far end of the edge that starts at vertex 0, so
  // their distance is the box's length.
  EXPECT_NEAR(length(sub(at(short_box, 7), at(short_box, 0))), 1.0f, 1e-6);
  EXPECT_NEAR(length(sub(at(long_box, 7), at(long_box, 0))), 2.0f, 1e-6);
  for (const float* box : {short_box, long_box}) {
    EXPECT_NEAR(length(sub(at(box, 1), at(box, 0))), 0.5f, 1e-6);  // 2 size.x along u
    EXPECT_NEAR(length(sub(at(box, 3), at(box, 0))), 1.5f, 1e-6);  // 2 size.z along v
  }
}

TEST(BoxBuild, BasesEqualToDirectionsPointAwayFromTheOrigin) {
  const float points[] = {1, 2, 3, -4, 0.5f, 2, 0, -3, 0.1f, 5, 0, 0};
  // One size triple for each of the four boxes; the builder takes sizes per box, not one for the
  // batch.
  const float sizes[] = {0.1f, 0.5f, 0.1f, 0.1f, 0.5f, 0.1f, 0.1f, 0.5f, 0.1f, 0.1f, 0.5f, 0.1f};
  float boxes[4 * 3 * BOX_VERTICES];
  // The same array serves as base and direction, so box j should start at point j and run on along
  // the line from the origin. The last point lies on the x axis.
  build_oriented_box_vertices(points, points, 4, sizes, boxes);
  for (int j = 0; j < 4; j++) {
    const float* box = boxes + 3 * BOX_VERTICES * j;
    V3 base_middle = {(box[0] + box[6]) / 2, (box[1] + box[7]) / 2, (box[2] + box[8]) / 2};
    V3 far_middle = {(box[12] + box[18]) / 2, (box[13] + box[19]) / 2, (box[14] + box[20]) / 2};
    V3 p = at(points, j);
    EXPECT_NEAR(length(sub(base_middle, p)), 0, 1e-5) << "box " << j << " starts at its point";
    // The dot product divided by both lengths is the cosine of the angle between box and point; 1
    // means the same direction, while a box running inward would give -1. The box's length cancels
    // out and is not checked here.
    EXPECT_NEAR(dot(sub(far_middle, base_middle), p) / (length(sub(far_middle, base_middle)) * length(p)), 1, 1e-5)
        << "box " << j << " runs outward";
  }
}

TEST(BoxBuild, DirectionAlongXHasTheDocumentedCrossSection) {
  const float base[3] = {0, 0, 0}, d[3] = {1, 0, 0}, size[3] = {1, 0.5f, 2};
  float box[3 * BOX_VERTICES];
  build_oriented_box_vertices(base, d, 1, size, box);
  // Stops at the first NaN or infinity, before the corner checks below.
  for (float value : box) ASSERT_TRUE(std::isfinite(value));
  // u = (0, -1, 0), v = (0, 0, 1): B(-,-) = -1 u - 2 v, F(-,-) one unit further along x.
  V3 b = at(box, 0), f = at(box, 7);
  // Worked out with size.x = 1 and size.z = 2: -1 * (0, -1, 0) - 2 * (0, 0, 1) = (0, 1, -2).
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_FLOAT_EQ(b.y, 1);
  EXPECT_FLOAT_EQ(b.z, -2);
  EXPECT_FLOAT_EQ(f.x, 1);
}

}  // namespace
