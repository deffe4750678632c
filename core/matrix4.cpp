// Inversion of 4x4 matrices.
// Leans on the C math library.
#include "core/matrix4.h"

#include <cmath>
#include <utility>

namespace {

typedef float Rows[4][4];

int pivot_row(const Rows a, int k) {
  int best = k;
  for (int r = k + 1; r < 4; r++)
    if (std::fabs(a[r][k]) > std::fabs(a[best][k])) best = r;
  return best;
}

void swap_rows(Rows a, int i, int j) {
  for (int c = 0; c < 4; c++) std::swap(a[i][c], a[j][c]);
}

void eliminate(Rows reduced, Rows inverse, int k) {
  for (int j = 0; j < 4; j++) {
    if (j == k) continue;
    float factor = reduced[j][k];
    for (int c = 0; c < 4; c++) {
      reduced[j][c] -= factor * reduced[k][c];
      inverse[j][c] -= factor * inverse[k][c];
    }
  }
}

}  // namespace

// The sixteen values are taken as rows; as the inverse of the transpose is the transpose of the
// inverse, the result is the inverse in GL's column-major sense too.
void invert_matrix4(float m[16]) {
  Rows reduced, inverse;
  for (int i = 0; i < 16; i++) {
    reduced[i / 4][i % 4] = m[i];
    inverse[i / 4][i % 4] = (i / 4 == i % 4) ? 1.0f : 0.0f;
  }
  for (int k = 0; k < 4; k++) {
    int r = pivot_row(reduced, k);
    if (reduced[r][k] == 0) return;
    swap_rows(reduced, k, r);
    swap_rows(inverse, k, r);
    float scale = 1 / reduced[k][k];
    for (int c = 0; c < 4; c++) {
      reduced[k][c] *= scale;
      inverse[k][c] *= scale;
    }
    eliminate(reduced, inverse, k);
  }
  for (int i = 0; i < 16; i++) m[i] = inverse[i / 4][i % 4];
}
