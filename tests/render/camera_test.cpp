// Projections and cameras under the real Mesa context, read back from the render layer's matrix
// stacks and drawing state: the 16:9 aspect for every monitor choice, the order of shift,
// perspective and roll, the path camera with and without a path, the matrix utilities, fog and lights.
// Leans on render/camera.h, gl/pipeline.h and the render GL fixture.
#include "render/camera.h"

#include "core/display_settings.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"
#include "support/render_gl_fixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

typedef std::array<float, 16> Matrix;

Matrix read_matrix(MatrixStack which) {
  Matrix m;
  matrix_read(which, m.data());
  return m;
}

void expect_matrix_near(const Matrix& actual, const Matrix& expected, float tolerance) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

const Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// gluPerspective's matrix, column-major.
Matrix perspective(double fov, double aspect, double znear, double zfar) {
  double f = 1 / std::tan(fov * M_PI / 360);
  return {static_cast<float>(f / aspect), 0, 0, 0, 0, static_cast<float>(f), 0, 0, 0, 0,
          static_cast<float>((zfar + znear) / (znear - zfar)), -1, 0, 0,
          static_cast<float>(2 * zfar * znear / (znear - zfar)), 0};
}

using CameraTest = RenderGlTest;

// Looking from (0, 0, -1) at the origin turns x and z around and moves the world 1 away.
TEST_P(CameraTest, MakeCameraThenApplyCameraForEveryMonitorAspect) {
  const Matrix look = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -1, 1};
  for (float aspect : {4 / 3.0f, 1.6f, 16 / 9.0f}) {
    SCOPED_TRACE(aspect);
    DisplaySettings display = fixture_display();
    display.aspect_ratio = aspect;
    display.letterbox_scale = letterbox_for_aspect(aspect);
    set_screen(display);
    matrix_mode(MATRIX_TEXTURE);
    matrix_scale(2, 2, 2);
    Camera camera = make_camera(1);
    apply_camera(&camera);
    expect_matrix_near(read_matrix(MATRIX_PROJECTION), perspective(90, 16 / 9.0, 0.1, 1000), 1e-6f);
    expect_matrix_near(read_matrix(MATRIX_MODELVIEW), look, 0);
    EXPECT_EQ(read_matrix(MATRIX_TEXTURE), IDENTITY);
    EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  }
}

// Projection = translate(shift) x perspective x rotate(roll about z): a quarter turn moves the
// y column into x, and the shift adds shift_x times the w row (0, 0, -1, 0) to the x row.
TEST_P(CameraTest, ShiftBeforeThePerspectiveAndRollAfterIt) {
  set_projection(90, 0.5f, 0, 0.1f, 1000, 90);
  Matrix p = read_matrix(MATRIX_PROJECTION);
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], 1, 1e-6);
  EXPECT_NEAR(p[4], -9 / 16.0, 1e-6);
  EXPECT_NEAR(p[8], -0.5, 1e-6);
  EXPECT_NEAR(p[11], -1, 1e-6);
  expect_matrix_near(read_matrix(MATRIX_MODELVIEW), IDENTITY, 0);
}

// The modelview's rows are the three axes, then the world moves by +position.
TEST_P(CameraTest, CameraFromPathWithoutAPathFliesTheFlyCamera) {
  FlyCamera fly = {};
  const float position[3] = {1, 2, 3}, x_axis[3] = {0, 0, 1}, y_axis[3] = {0, 1, 0}, z_axis[3] = {-1, 0, 0};
  for (int i = 0; i < 3; i++) {
    fly.position[i] = position[i];
    fly.x_axis[i] = x_axis[i];
    fly.y_axis[i] = y_axis[i];
    fly.z_axis[i] = z_axis[i];
  }
  fly.fov = 30;
  camera_from_path(&fly, 0.5f, nullptr, nullptr, nullptr, nullptr, 0);
  expect_matrix_near(read_matrix(MATRIX_PROJECTION), perspective(30, 16 / 9.0, 0.1, 1000), 1e-5f);
  const Matrix expected = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, 2, -1, 1};
  expect_matrix_near(read_matrix(MATRIX_MODELVIEW), expected, 0);
}

TEST_P(CameraTest, CameraFromPathWithAPathUsesSixtyDegrees) {
  const Splinept pos[] = {{0, {5, 6, 7}}, {0, {5, 6, 7}}, {0, {5, 6, 7}}, {0, {5, 6, 7}}};
  const Splinept x[] = {{0, {1, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 0, 0}}};
  const Splinept y[] = {{0, {0, 1, 0}}, {0, {0, 1, 0}}, {0, {0, 1, 0}}, {0, {0, 1, 0}}};
  const Splinept z[] = {{0, {0, 0, 1}}, {0, {0, 0, 1}}, {0, {0, 0, 1}}, {0, {0, 0, 1}}};
  FlyCamera fly = {};
  fly.fov = 30;
  camera_from_path(&fly, 0.3f, pos, x, y, z, 4);
  expect_matrix_near(read_matrix(MATRIX_PROJECTION), perspective(60, 16 / 9.0, 0.1, 1000), 1e-5f);
  const Matrix expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  expect_matrix_near(read_matrix(MATRIX_MODELVIEW), expected, 0);
}

TEST_P(CameraTest, ProjectPointEyeDirectionAndTransformPoints) {
  Camera camera = make_camera(1);
  apply_camera(&camera);
  Vec3 origin = {0, 0, 0}, right = {1, 0, 0};
  Vec3 projected = project_point(&origin);
  EXPECT_NEAR(projected.x, 0, 1e-6);
  EXPECT_NEAR(projected.y, 0, 1e-6);
  EXPECT_NEAR(projected.z, 1, 1e-6);
  projected = project_point(&right);
  EXPECT_NEAR(projected.x, -9 / 16.0, 1e-6);
  Vec3 direction = eye_direction(&right);
  EXPECT_EQ(direction.x, -1.0f);
  EXPECT_EQ(direction.z, 0.0f);
  Vec3 out[2];
  const Vec3 in[2] = {origin, right};
  transform_points(in, out, 2);
  EXPECT_EQ(out[0].z, -1.0f);
  EXPECT_EQ(out[1].x, -1.0f);
}

// Looking from (0, 0, 5) is a move of the world by -5; the texture matrix of unit 1 gets its
// inverse, and unit 0 and the modelview mode are left selected.
TEST_P(CameraTest, ProjectiveTextureMultipliesTheInverseLookAt) {
  const float look[9] = {0, 0, 5, 0, 0, 0, 0, 1, 0};
  select_unit(1);
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
  select_unit(0);
  projective_texture(1, look);
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_EQ(current_state().saved.active_unit, 0);
  EXPECT_EQ(current_matrix_mode(), MATRIX_MODELVIEW);
  Matrix unit1;
  std::copy(matrix_top(MATRIX_TEXTURE, 1), matrix_top(MATRIX_TEXTURE, 1) + 16, unit1.begin());
  EXPECT_EQ(read_matrix(MATRIX_TEXTURE), IDENTITY) << "unit 0's matrix is left alone";
  select_unit(1);
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_MODELVIEW);
  select_unit(0);
  const Matrix expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
  expect_matrix_near(unit1, expected, 1e-6f);
}

std::array<float, 4> four(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// The two linear set-ups differ only in a quality hint the programs have no use for.
TEST_P(CameraTest, FogSetUps) {
  const float colour[4] = {0.1f, 0.2f, 0.3f, 1};
  const SavedState& s = current_state().saved;
  for (auto set_up : {fog_linear, fog_linear_nicest}) {
    switch_off(SWITCH_FOG);
    set_up(colour, 2, 40);
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fog_mode, FOG_LINEAR);
    EXPECT_EQ(s.fog_start, 2.0f);
    EXPECT_EQ(s.fog_end, 40.0f);
    EXPECT_EQ(four(s.fog_colour), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 1}));
  }
  fog_exp(colour, 0.25f, 1, 2);
  EXPECT_EQ(s.fog_mode, FOG_EXP);
  EXPECT_EQ(s.fog_density, 0.25f);
}


TEST_P(CameraTest, PointLightAttenuatesByRangeAndSoftLightScalesItsAmbient) {
  const float colour[4] = {1, 0.5f, 0.25f, 1};
  const Vec3 where = {1, 2, 3};
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
  light_point(&where, colour, 10);
  const SavedState& s = current_state().saved;
  EXPECT_TRUE(s.lighting);
  EXPECT_TRUE(s.light.on);
  EXPECT_EQ(s.light.attenuation[0], 0.0f);
  EXPECT_EQ(s.light.attenuation[1], 0.1f);
  EXPECT_EQ(s.light.attenuation[2], 0.0f);
  EXPECT_EQ(four(s.light.position), (std::array<float, 4>{1, 2, 3, 1}));
  EXPECT_EQ(four(s.light.specular), (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(four(s.light.ambient), (std::array<float, 4>{0, 0, 0, 1}));

  light_soft(&where, colour);
  EXPECT_EQ(s.light.position[3], 0.0f);
  EXPECT_EQ(four(s.light.ambient), (std::array<float, 4>{0.2f, 0.1f, 0.05f, 1}));
  EXPECT_EQ(four(s.light.specular), (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(four(s.material.ambient), (std::array<float, 4>{0.2f, 0.1f, 0.05f, 1}));
  EXPECT_EQ(s.material.shininess, 64.0f);
  light_shiny(&where, colour);
  EXPECT_EQ(s.material.shininess, 128.0f);
  EXPECT_EQ(four(s.material.specular), (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
  switch_off(SWITCH_LIGHTING);
}

INSTANTIATE_GL_KINDS(CameraTest);

}  // namespace
