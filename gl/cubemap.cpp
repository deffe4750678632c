// Cube-map capture: a noise cube map to start from, and the six 90-degree views rendered by a
// caller's callback and copied into the faces.
// Leans on the scratch pool for the noise bytes, gl/gl_state.h, the matrix stacks and gl/pipeline.h.
#include "gl/cubemap.h"

#include "core/scratch_pool.h"
#include "gl/gl_procs.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/render_state.h"
#include "gl/render_target.h"

#include <cstdlib>

namespace {

constexpr int CUBE_FACES = 6;

struct FaceView {
  float angle;
  float x, y, z;
};

// Rotations of the view for +X, -X, +Y, -Y, +Z, -Z, the faces' enum order.
constexpr FaceView FACE_VIEWS[CUBE_FACES] = {
    {90, 0, 1, 0}, {-90, 0, 1, 0}, {90, 1, 0, 0}, {-90, 1, 0, 0}, {0, 0, 1, 0}, {180, 0, 1, 0},
};

void load_face_view(int face, float x, float y, float z, float znear, float zfar) {
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_perspective(90, 1, znear, zfar);
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
  matrix_translate(-x, -y, -z);
  const FaceView& view = FACE_VIEWS[face];
  matrix_rotate(view.angle, view.x, view.y, view.z);
  matrix_scale(-1, -1, 1);
}

}  // namespace

Texture* create_noise_cubemap(int size) {
  Texture* cube = new Texture();
  glGenTextures(1, &cube->name);
  cube->scale_s = cube->scale_t = cube->scale_r = 1;
  cube->width = cube->height = size;
  cube->flags = RF_CUBEMAP | RF_NOMIPMAP;
  void* mark = tempmalloc(0);
  size_t bytes = static_cast<size_t>(size) * size * 4;
  unsigned char* noise = static_cast<unsigned char*>(tempmalloc(bytes));
  for (size_t i = 0; i < bytes; i++) noise[i] = static_cast<unsigned char>(rand() & 0xFF);
  bind_unit_texture(current_state().saved.active_unit, 3, cube->name);
  for (int face = 0; face < CUBE_FACES; face++)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise);
  tmpfree(mark);
  return cube;
}

void capture_cubemap(Texture* cube, CubemapDrawCallback draw, void* user, float x, float y, float z, float znear,
                     float zfar) {
  set_viewport_rect(0, 0, cube->width, cube->height);
  for (int face = 0; face < CUBE_FACES; face++) {
    load_face_view(face, x, y, z, znear, zfar);
    draw(user, user, 0, 0, CUBE_FACES, cube);
    submit_pending_draws();
    bind_unit_texture(current_state().saved.active_unit, 3, cube->name);
    glCopyTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 0, 0, cube->width, cube->height, 0);
  }
}

void capture_cubemap_saved(Texture* cube, void* user, CubemapDrawCallback draw, float x, float y, float z,
                           float znear, float zfar) {
  push_gl_state();
  capture_cubemap(cube, draw, user, x, y, z, znear, zfar);
  pop_gl_state();
}
