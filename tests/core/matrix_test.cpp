// 4x4 inversion: a general matrix times its inverse, a matrix that needs row swaps, and the
// singular matrix that is left as it was.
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

}  // namespace
