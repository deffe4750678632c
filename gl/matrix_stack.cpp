// The matrix stacks kept on the CPU by core's matrix math; every change to a top is loaded into the
// compatibility context's fixed-function matrix of the same stack, which still transforms vertices.
// Leans on core/matrix4.h and gl/gl_procs.h (active texture unit).
#include "gl/matrix_stack.h"

#include "core/matrix4.h"
#include "gl/gl_procs.h"

#include <cstring>

namespace {

constexpr int STACK_DEPTH = 32;
constexpr int TEXTURE_UNITS = 8;
constexpr int STACKS = 2 + TEXTURE_UNITS;
constexpr GLenum MODES[] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};

struct Stack {
  float levels[STACK_DEPTH][16];
  int top;
};

struct MatrixStacks {
  Stack stacks[STACKS];
  MatrixStack mode;
  bool ready;
};

MatrixStacks state;

void make_ready() {
  if (state.ready) return;
  for (Stack& s : state.stacks) {
    s.top = 0;
    identity_matrix4(s.levels[0]);
  }
  state.mode = MATRIX_MODELVIEW;
  state.ready = true;
}

// The texture stacks are per unit, as the fixed-function ones are; the unit is the driver's active
// one, which attribute pops may restore behind the layer's back.
int active_unit() {
  GLint unit = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  int index = unit - GL_TEXTURE0;
  return index >= 0 && index < TEXTURE_UNITS ? index : 0;
}

Stack& stack_of(MatrixStack which) {
  make_ready();
  return state.stacks[which == MATRIX_TEXTURE ? 2 + active_unit() : which];
}

float* current() {
  Stack& s = stack_of(state.mode);
  return s.levels[s.top];
}

void upload() { glLoadMatrixf(current()); }

}  // namespace

void matrix_mode(MatrixStack stack) {
  make_ready();
  state.mode = stack;
  glMatrixMode(MODES[stack]);
}

MatrixStack current_matrix_mode() {
  make_ready();
  return state.mode;
}

// A push on a full stack or a pop of the last level is ignored, as the driver ignores them.
void matrix_push() {
  Stack& s = stack_of(state.mode);
  if (s.top + 1 >= STACK_DEPTH) return;
  std::memcpy(s.levels[s.top + 1], s.levels[s.top], sizeof s.levels[0]);
  s.top++;
}

void matrix_pop() {
  Stack& s = stack_of(state.mode);
  if (s.top == 0) return;
  s.top--;
  upload();
}

void matrix_identity() {
  identity_matrix4(current());
  upload();
}

void matrix_load(const float m[16]) {
  std::memcpy(current(), m, 16 * sizeof(float));
  upload();
}

void matrix_multiply(const float m[16]) {
  float* top = current();
  multiply_matrix4(top, top, m);
  upload();
}

void matrix_translate(float x, float y, float z) {
  translate_matrix4(current(), x, y, z);
  upload();
}

void matrix_rotate(float degrees, float x, float y, float z) {
  rotate_matrix4(current(), degrees, x, y, z);
  upload();
}

void matrix_scale(float x, float y, float z) {
  scale_matrix4(current(), x, y, z);
  upload();
}

void matrix_scale_precise(double x, double y, double z) {
  matrix_scale(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void matrix_perspective(double fov_y, double aspect, double znear, double zfar) {
  perspective_matrix4(current(), fov_y, aspect, znear, zfar);
  upload();
}

void matrix_ortho(double left, double right, double bottom, double top, double znear, double zfar) {
  ortho_matrix4(current(), static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                static_cast<float>(top), static_cast<float>(znear), static_cast<float>(zfar));
  upload();
}

void matrix_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                    double up_x, double up_y, double up_z) {
  const double eye[3] = {eye_x, eye_y, eye_z}, centre[3] = {centre_x, centre_y, centre_z}, up[3] = {up_x, up_y, up_z};
  look_at_matrix4(current(), eye, centre, up);
  upload();
}

void matrix_read(MatrixStack stack, float m[16]) {
  Stack& s = stack_of(stack);
  std::memcpy(m, s.levels[s.top], 16 * sizeof(float));
}

void texture_matrix_multiply(int unit, const float m[16]) {
  matrix_mode(MATRIX_TEXTURE);
  gl_active_texture_arb(GL_TEXTURE0_ARB + unit);
  matrix_multiply(m);
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  matrix_mode(MATRIX_MODELVIEW);
}
