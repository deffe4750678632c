// 4x4 inversion: a general matrix times its inverse, a matrix that needs row swaps, and the
// singular matrix that is left as it was; the transforms against matrices worked by hand, and the
// degenerate arguments that leave a matrix as it was.
// Leans on core/matrix4.h.
#include "core/matrix4.h"

#include <gtest/gtest.h>

#include <array>

namespace {

typedef std::array<float, 16> Matrix;

// Column-major product a x b.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix out = {};
  for (int column = 0; column < 4; column++)
    for (int row = 0; row < 4; row++)
      for (int k = 0; k < 4; k++) out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
  return out;
}

void expect_identity(const Matrix& m) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(m[i], i % 5 == 0 ? 1 : 0, 1e-5) << "element " << i;
}

TEST(InvertMatrix4, ProductWithTheInverseIsTheIdentity) {
  const Matrix cases[] = {
      {2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, -2, 7, 1},
      {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 3, 4, 5, 1},
      {0, 0, 2, 1, 3, 0, 0, 2, 0, 5, 1, 0, 1, 0, 0, 4},
  };
  for (const Matrix& m : cases) {
    Matrix inverse = m;
    invert_matrix4(inverse.data());
    expect_identity(multiply(m, inverse));
    expect_identity(multiply(inverse, m));
  }
}

TEST(InvertMatrix4, SingularMatrixIsLeftUnchanged) {
  const Matrix singular = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 1, 1, 1};
  Matrix m = singular;
  invert_matrix4(m.data());
  EXPECT_EQ(m, singular);
}

Matrix identity() {
  Matrix m;
  identity_matrix4(m.data());
  return m;
}

void expect_near(const Matrix& got, const Matrix& want, const char* what) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " element " << i;
}

TEST(MatrixTransforms, MatchMatricesWorkedByHand) {
  // A quarter turn about z sends x to y and y to -x; about -z the other way.
  Matrix quarter = identity();
  rotate_matrix4(quarter.data(), 90, 0, 0, 1);
  expect_near(quarter, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "rotate z");
  Matrix back = identity();
  rotate_matrix4(back.data(), 90, 0, 0, -2);
  expect_near(back, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "rotate -z");
  // A third of a turn about the diagonal cycles the axes: x to y, y to z, z to x.
  Matrix cycle = identity();
  rotate_matrix4(cycle.data(), 120, 3, 3, 3);
  expect_near(cycle, {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "rotate diagonal");
  Matrix about_x = identity();
  rotate_matrix4(about_x.data(), 90, 1, 0, 0);
  expect_near(about_x, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}, "rotate x");
  Matrix about_y = identity();
  rotate_matrix4(about_y.data(), 90, 0, 1, 0);
  expect_near(about_y, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "rotate y");

  // 90 degrees, twice as wide as high, depth 1..3.
  Matrix perspective = identity();
  perspective_matrix4(perspective.data(), 90, 2, 1, 3);
  expect_near(perspective, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}, "perspective");

  Matrix box = identity();
  ortho_matrix4(box.data(), 0, 4, 0, 2, 1, -1);
  expect_near(box, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1}, "ortho");

  // From +x towards the origin: the view's right is -z, its back is +x, and the origin lies one
  // unit ahead.
  const double eye[3] = {1, 0, 0}, centre[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  Matrix view = identity();
  look_at_matrix4(view.data(), eye, centre, up);
  expect_near(view, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -1, 1}, "look-at");

  // Each transform multiplies on the right: translating after scaling moves by the scaled step.
  Matrix composed = identity();
  scale_matrix4(composed.data(), 2, 3, 4);
  translate_matrix4(composed.data(), 1, 1, 1);
  expect_near(composed, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 3, 4, 1}, "scale then translate");
  const Matrix a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const Matrix b = {2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, -2, 7, 1};
  Matrix product;
  multiply_matrix4(product.data(), a.data(), b.data());
  expect_near(product, multiply(a, b), "product");
  Matrix in_place = a;
  multiply_matrix4(in_place.data(), in_place.data(), b.data());
  EXPECT_EQ(in_place, product);
}

TEST(MatrixTransforms, DegenerateArgumentsLeaveTheMatrixAsItWas) {
  const Matrix start = {2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, -2, 7, 1};
  Matrix m = start;
  rotate_matrix4(m.data(), 45, 0, 0, 0);
  rotate_matrix4(m.data(), 45, 1e-5f, 0, 1e-5f);
  ortho_matrix4(m.data(), 1, 1, -1, 1, -1, 1);
  ortho_matrix4(m.data(), -1, 1, -1, 1, 2, 2);
  perspective_matrix4(m.data(), 0, 1, 1, 10);
  perspective_matrix4(m.data(), 60, 0, 1, 10);
  perspective_matrix4(m.data(), 60, 1, 5, 5);
  EXPECT_EQ(m, start);
}

}  // namespace
