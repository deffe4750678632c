// 4x4 matrices as sixteen floats in GL's column-major order: inversion, and the transforms the
// render layer's matrix stacks apply, each multiplying the matrix given on the right.
// Leans on nothing.
#pragma once

// Gauss-Jordan with partial pivoting, in place. A singular matrix (a zero pivot) leaves m
// unchanged rather than filling it with infinities.
void invert_matrix4(float m[16]);

// The transforms below round as a single-precision GL 1.x pipeline does: the product in float, row
// by row, each sum taken left to right; the matrices built in float from float arguments, except
// the perspective, built in double and rounded once. A driver following the same steps gives the
// same bits, so pictures made through these matrices match those made through the driver's own.
void identity_matrix4(float m[16]);
// out = a * b; out may be a or b.
void multiply_matrix4(float out[16], const float a[16], const float b[16]);
void translate_matrix4(float m[16], float x, float y, float z);
void scale_matrix4(float m[16], float x, float y, float z);
// A right-handed rotation by degrees about (x, y, z); an axis shorter than 1e-4 leaves m as it is.
void rotate_matrix4(float m[16], float degrees, float x, float y, float z);
// An empty box (equal bounds on any axis) leaves m as it is.
void ortho_matrix4(float m[16], float left, float right, float bottom, float top, float znear, float zfar);
// A vertical field of view in degrees; a zero field, aspect or depth range leaves m as it is.
void perspective_matrix4(float m[16], double fov_y, double aspect, double znear, double zfar);
// The view from eye towards centre with up roughly up; the basis in float, the eye's translation
// rounded to float.
void look_at_matrix4(float m[16], const double eye[3], const double centre[3], const double up[3]);
