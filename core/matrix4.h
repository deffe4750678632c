// 4x4 matrices as sixteen floats in GL's column-major order.
// Leans on nothing.
#pragma once

// Gauss-Jordan with partial pivoting, in place. A singular matrix (a zero pivot) leaves m
// unchanged rather than filling it with infinities.
void invert_matrix4(float m[16]);
