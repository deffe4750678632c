// The box field's camera path: the fixed first and last rows, a well-formed mirrored basis in
// every row, a smooth flight inside the sky sphere, and boxes in view for most of the scene.
#include "demo/flight_path.h"
#include "demo/scene_boxes.h"
#include "render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vec3 v3(float x, float y, float z) { return Vec3{x, y, z}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return v3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); }
Vec3 minus(Vec3 a, Vec3 b) { return v3(a.x - b.x, a.y - b.y, a.z - b.z); }
float length(Vec3 a) { return std::sqrt(dot(a, a)); }

void expect_row(const Splinept* table, int row, Vec3 v) {
  EXPECT_FLOAT_EQ(table[row].value.x, v.x) << "row " << row;
  EXPECT_FLOAT_EQ(table[row].value.y, v.y) << "row " << row;
  EXPECT_FLOAT_EQ(table[row].value.z, v.z) << "row " << row;
}

TEST(FlightPath, StartsAndEndsOnTheRecordedRows) {
  expect_row(flight_pos, 0, v3(-126.680f, -0.078f, 0.000f));
  expect_row(flight_x, 0, v3(0, 0, 1));
  expect_row(flight_y, 0, v3(-0.003f, -1.000f, 0.000f));
  expect_row(flight_z, 0, v3(-1.000f, 0.003f, 0.000f));
  expect_row(flight_pos, 63, v3(33.221f, -55.690f, 2.946f));
  expect_row(flight_x, 63, v3(0.057f, -0.008f, 0.998f));
  expect_row(flight_y, 63, v3(0.983f, -0.173f, -0.057f));
  expect_row(flight_z, 63, v3(-0.173f, -0.985f, 0.002f));
  for (int i = 0; i < FLIGHT_POINTS; i++) EXPECT_EQ(flight_pos[i].time, (float)i);
}

// Unit axes, at right angles, Y = X x Z as in the recorded rows (three decimals in the text).
TEST(FlightPath, EveryRowIsAMirroredOrthonormalBasis) {
  for (int i = 0; i < FLIGHT_POINTS; i++) {
    Vec3 x = flight_x[i].value, y = flight_y[i].value, z = flight_z[i].value;
    EXPECT_NEAR(length(x), 1.0f, 0.003f) << i;
    EXPECT_NEAR(length(y), 1.0f, 0.003f) << i;
    EXPECT_NEAR(length(z), 1.0f, 0.003f) << i;
    EXPECT_NEAR(dot(x, y), 0.0f, 0.004f) << i;
    EXPECT_NEAR(dot(y, z), 0.0f, 0.004f) << i;
    EXPECT_NEAR(dot(x, z), 0.0f, 0.004f) << i;
    EXPECT_GT(dot(cross(x, z), y), 0.99f) << i;
  }
}

// The eye (at -P) stays well inside the sky sphere of radius 256; neither it nor the view
// direction jumps from one row to the next.
TEST(FlightPath, FlightIsSmoothAndInsideTheSky) {
  for (int i = 0; i < FLIGHT_POINTS; i++) {
    EXPECT_LT(length(flight_pos[i].value), 200.0f) << i;
    if (i == 0) continue;
    EXPECT_LT(length(minus(flight_pos[i].value, flight_pos[i - 1].value)), 8.0f) << i;
    EXPECT_GT(dot(flight_z[i].value, flight_z[i - 1].value), std::cos(35.0 * M_PI / 180.0)) << i;
  }
}

// Boxes within 60 units and inside the 60-degree, 16:9 view, at the path's point for local time t.
int boxes_in_view(float t) {
  float u = t / 9.0f;
  Vec3 p = spline_point(u, flight_pos, FLIGHT_POINTS);
  Vec3 x = spline_point(u, flight_x, FLIGHT_POINTS);
  Vec3 y = spline_point(u, flight_y, FLIGHT_POINTS);
  Vec3 z = spline_point(u, flight_z, FLIGHT_POINTS);
  update_boxes(t);
  const float half_height = std::tan(30.0f * (float)M_PI / 180.0f);
  int seen = 0;
  for (int i = 0; i < BOX_COUNT; i++) {
    const float* c = box_centres() + i * 3;
    Vec3 q = v3(c[0] + p.x, c[1] + p.y, c[2] + p.z);
    float depth = -dot(z, q);
    if (depth <= 0.5f || depth > 60.0f) continue;
    if (std::fabs(dot(y, q)) < depth * half_height && std::fabs(dot(x, q)) < depth * half_height * 16.0f / 9.0f)
      seen++;
  }
  return seen;
}

// Over the scene (local time 0.1 to 8.75) at least four frames in five show a good number of boxes.
TEST(FlightPath, KeepsBoxesInViewForMostOfTheFlight) {
  int samples = 0, busy = 0;
  for (float t = 0.1f; t < 8.75f; t += 0.05f) {
    samples++;
    if (boxes_in_view(t) >= 40) busy++;
  }
  EXPECT_GE(busy * 5, samples * 4) << busy << " of " << samples;
}

}  // namespace
