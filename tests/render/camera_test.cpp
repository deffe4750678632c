// Projections and cameras under the real Mesa context, read back with glGet: the 16:9 aspect for
// every monitor choice, the order of shift, perspective and roll, the path camera with and
// without a path, the matrix utilities, fog and lights.
// Leans on render/camera.h and the render GL fixture.
#include "render/camera.h"

#include "core/display_settings.h"
#include "gl/gl_procs.h"
#include "support/render_gl_fixture.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

typedef std::array<float, 16> Matrix;

Matrix read_matrix(GLenum which) {
  Matrix m;
  glGetFloatv(which, m.data());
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
TEST_F(CameraTest, MakeCameraThenApplyCameraForEveryMonitorAspect) {
  const Matrix look = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -1, 1};
  for (float aspect : {4 / 3.0f, 1.6f, 16 / 9.0f}) {
    SCOPED_TRACE(aspect);
    aspect_ratio = aspect;
    letterbox_scale = letterbox_for_aspect(aspect);
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 2, 2);
    Camera camera = make_camera(1);
    apply_camera(&camera);
    expect_matrix_near(read_matrix(GL_PROJECTION_MATRIX), perspective(90, 16 / 9.0, 0.1, 1000), 1e-6f);
    expect_matrix_near(read_matrix(GL_MODELVIEW_MATRIX), look, 0);
    EXPECT_EQ(read_matrix(GL_TEXTURE_MATRIX), IDENTITY);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
}

// Projection = translate(shift) x perspective x rotate(roll about z): a quarter turn moves the
// y column into x, and the shift adds shift_x times the w row (0, 0, -1, 0) to the x row.
TEST_F(CameraTest, ShiftBeforeThePerspectiveAndRollAfterIt) {
  set_projection(90, 0.5f, 0, 0.1f, 1000, 90);
  Matrix p = read_matrix(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], 1, 1e-6);
  EXPECT_NEAR(p[4], -9 / 16.0, 1e-6);
  EXPECT_NEAR(p[8], -0.5, 1e-6);
  EXPECT_NEAR(p[11], -1, 1e-6);
  expect_matrix_near(read_matrix(GL_MODELVIEW_MATRIX), IDENTITY, 0);
}

// The modelview's rows are the three axes, then the world moves by +position.
TEST_F(CameraTest, CameraFromPathWithoutAPathFliesTheFlyCamera) {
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
  expect_matrix_near(read_matrix(GL_PROJECTION_MATRIX), perspective(30, 16 / 9.0, 0.1, 1000), 1e-5f);
  const Matrix expected = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, 2, -1, 1};
  expect_matrix_near(read_matrix(GL_MODELVIEW_MATRIX), expected, 0);
}

TEST_F(CameraTest, CameraFromPathWithAPathUsesSixtyDegrees) {
  const Splinept pos[] = {{0, {5, 6, 7}}, {0, {5, 6, 7}}, {0, {5, 6, 7}}, {0, {5, 6, 7}}};
  const Splinept x[] = {{0, {1, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 0, 0}}};
  const Splinept y[] = {{0, {0, 1, 0}}, {0, {0, 1, 0}}, {0, {0, 1, 0}}, {0, {0, 1, 0}}};
  const Splinept z[] = {{0, {0, 0, 1}}, {0, {0, 0, 1}}, {0, {0, 0, 1}}, {0, {0, 0, 1}}};
  FlyCamera fly = {};
  fly.fov = 30;
  camera_from_path(&fly, 0.3f, pos, x, y, z, 4);
  expect_matrix_near(read_matrix(GL_PROJECTION_MATRIX), perspective(60, 16 / 9.0, 0.1, 1000), 1e-5f);
  const Matrix expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  expect_matrix_near(read_matrix(GL_MODELVIEW_MATRIX), expected, 0);
}

TEST_F(CameraTest, ProjectPointEyeDirectionAndTransformPoints) {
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
TEST_F(CameraTest, ProjectiveTextureMultipliesTheInverseLookAt) {
  const float look[9] = {0, 0, 5, 0, 0, 0, 0, 1, 0};
  gl_active_texture_arb(GL_TEXTURE1);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  gl_active_texture_arb(GL_TEXTURE0);
  projective_texture(1, look);
  GLint active = 0, mode = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_EQ(mode, GL_MODELVIEW);
  gl_active_texture_arb(GL_TEXTURE1);
  Matrix unit1 = read_matrix(GL_TEXTURE_MATRIX);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  gl_active_texture_arb(GL_TEXTURE0);
  const Matrix expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
  expect_matrix_near(unit1, expected, 1e-6f);
}

TEST_F(CameraTest, FogSetUps) {
  const float colour[4] = {0.1f, 0.2f, 0.3f, 1};
  fog_linear(colour, 2, 40);
  GLint mode = 0, hint = 0;
  GLfloat start = 0, end = 0, density = 0;
  std::array<float, 4> fog_colour;
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetIntegerv(GL_FOG_HINT, &hint);
  glGetFloatv(GL_FOG_START, &start);
  glGetFloatv(GL_FOG_END, &end);
  glGetFloatv(GL_FOG_COLOR, fog_colour.data());
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_EQ(mode, GL_LINEAR);
  EXPECT_EQ(hint, GL_DONT_CARE);
  EXPECT_EQ(start, 2.0f);
  EXPECT_EQ(end, 40.0f);
  EXPECT_EQ(fog_colour, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 1}));
  fog_linear_nicest(colour, 2, 40);
  glGetIntegerv(GL_FOG_HINT, &hint);
  EXPECT_EQ(hint, GL_NICEST);
  fog_exp(colour, 0.25f, 1, 2);
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetFloatv(GL_FOG_DENSITY, &density);
  EXPECT_EQ(mode, GL_EXP);
  EXPECT_EQ(density, 0.25f);
}

std::array<float, 4> light_value(GLenum name) {
  std::array<float, 4> v = {};
  glGetLightfv(GL_LIGHT0, name, v.data());
  return v;
}

std::array<float, 4> material_value(GLenum name) {
  std::array<float, 4> v = {};
  glGetMaterialfv(GL_FRONT, name, v.data());
  return v;
}

TEST_F(CameraTest, PointLightAttenuatesByRangeAndSoftLightScalesItsAmbient) {
  const float colour[4] = {1, 0.5f, 0.25f, 1};
  const Vec3 where = {1, 2, 3};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  light_point(&where, colour, 10);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_EQ(light_value(GL_CONSTANT_ATTENUATION)[0], 0.0f);
  EXPECT_EQ(light_value(GL_LINEAR_ATTENUATION)[0], 0.1f);
  EXPECT_EQ(light_value(GL_QUADRATIC_ATTENUATION)[0], 0.0f);
  EXPECT_EQ(light_value(GL_POSITION), (std::array<float, 4>{1, 2, 3, 1}));
  EXPECT_EQ(light_value(GL_SPECULAR), (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(light_value(GL_AMBIENT), (std::array<float, 4>{0, 0, 0, 1}));

  light_soft(&where, colour);
  EXPECT_EQ(light_value(GL_POSITION)[3], 0.0f);
  EXPECT_EQ(light_value(GL_AMBIENT), (std::array<float, 4>{0.2f, 0.1f, 0.05f, 1}));
  EXPECT_EQ(light_value(GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(material_value(GL_AMBIENT), (std::array<float, 4>{0.2f, 0.1f, 0.05f, 1}));
  EXPECT_EQ(material_value(GL_SHININESS)[0], 64.0f);
  light_shiny(&where, colour);
  EXPECT_EQ(material_value(GL_SHININESS)[0], 128.0f);
  EXPECT_EQ(material_value(GL_SPECULAR), (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
}

}  // namespace
