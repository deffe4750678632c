// The render layer's three matrix stacks (model-view, projection, texture) and the operations on
// the selected one: push and pop, identity, load and multiply, translate, rotate (degrees), scale,
// perspective, ortho and look-at, and reading a matrix back (column-major).
// Leans on nothing; gl/matrix_stack.cpp keeps them on the CPU.
#pragma once

enum MatrixStack { MATRIX_MODELVIEW, MATRIX_PROJECTION, MATRIX_TEXTURE };

// The stack the operations below act on. The texture stack is that of the active texture unit.
void matrix_mode(MatrixStack stack);
// The stack selected now.
MatrixStack current_matrix_mode();
void matrix_push();
void matrix_pop();
void matrix_identity();
void matrix_load(const float m[16]);
void matrix_multiply(const float m[16]);
void matrix_translate(float x, float y, float z);
void matrix_rotate(float degrees, float x, float y, float z);
void matrix_scale(float x, float y, float z);
// Multiplies by a scale given in double precision, as the letterbox's aspect correction needs.
void matrix_scale_precise(double x, double y, double z);
void matrix_perspective(double fov_y, double aspect, double znear, double zfar);
void matrix_ortho(double left, double right, double bottom, double top, double znear, double zfar);
void matrix_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                    double up_x, double up_y, double up_z);
// The top of a stack, whichever is selected; the texture stack's of the active unit.
void matrix_read(MatrixStack stack, float m[16]);
// Multiplies unit's texture matrix by m; the matrix mode ends at model-view and unit 0 is active.
void texture_matrix_multiply(int unit, const float m[16]);
