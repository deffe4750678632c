// The matrix stacks kept on the CPU by core's matrix math, rounded as the driver's float pipeline
// rounds; each draw takes the tops with it to its program.
// Leans on core/matrix4.h and gl/pipeline.h (the active texture unit).
#include "gl/matrix_stack.h"

#include "core/matrix4.h"
#include "gl/pipeline.h"

#include <cstring>

namespace {

constexpr int STACK_DEPTH = 32;
constexpr int TEXTURE_UNITS = RECORD_UNITS;
constexpr int STACKS = 2 + TEXTURE_UNITS;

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

// The texture stacks are per unit, as the fixed-function ones are; the unit is the drawing state's
// active one, which state pops restore.
int active_unit() { return current_state().saved.active_unit; }

Stack& stack_of(MatrixStack which) {
  make_ready();
  return state.stacks[which == MATRIX_TEXTURE ? 2 + active_unit() : which];
}

float* current() {
  Stack& s = stack_of(state.mode);
  return s.levels[s.top];
}

}  // namespace

void matrix_mode(MatrixStack stack) {
  make_ready();
  state.mode = stack;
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
}

void matrix_identity() {
  identity_matrix4(current());
}

void matrix_load(const float m[16]) {
  std::memcpy(current(), m, 16 * sizeof(float));
}

void matrix_multiply(const float m[16]) {
  float* top = current();
  multiply_matrix4(top, top, m);
}

void matrix_translate(float x, float y, float z) {
  translate_matrix4(current(), x, y, z);
}

void matrix_rotate(float degrees, float x, float y, float z) {
  rotate_matrix4(current(), degrees, x, y, z);
}

void matrix_scale(float x, float y, float z) {
  scale_matrix4(current(), x, y, z);
}

void matrix_scale_precise(double x, double y, double z) {
  matrix_scale(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void matrix_perspective(double fov_y, double aspect, double znear, double zfar) {
  perspective_matrix4(current(), fov_y, aspect, znear, zfar);
}

void matrix_ortho(double left, double right, double bottom, double top, double znear, double zfar) {
  ortho_matrix4(current(), static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                static_cast<float>(top), static_cast<float>(znear), static_cast<float>(zfar));
}

void matrix_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                    double up_x, double up_y, double up_z) {
  const double eye[3] = {eye_x, eye_y, eye_z}, centre[3] = {centre_x, centre_y, centre_z}, up[3] = {up_x, up_y, up_z};
  look_at_matrix4(current(), eye, centre, up);
}

void matrix_read(MatrixStack stack, float m[16]) {
  Stack& s = stack_of(stack);
  std::memcpy(m, s.levels[s.top], 16 * sizeof(float));
}

void texture_matrix_multiply(int unit, const float m[16]) {
  matrix_mode(MATRIX_TEXTURE);
  select_unit(unit);
  matrix_multiply(m);
  select_unit(0);
  matrix_mode(MATRIX_MODELVIEW);
}

const float* matrix_top(MatrixStack stack, int unit) {
  make_ready();
  const Stack& s = state.stacks[stack == MATRIX_TEXTURE ? 2 + unit : stack];
  return s.levels[s.top];
}

void reset_matrix_stacks() { state.ready = false; }
