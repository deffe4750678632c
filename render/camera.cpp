// Perspective projections with the letterboxed picture's 16:9 aspect, look-at cameras and the
// camera flown along recorded paths.
// Leans on gl/gl_state.h (viewport and picture aspect), the render layer's matrix stacks and
// core/spline.cpp.
#include "render/camera.h"

#include "gl/gl_state.h"
#include "gl/matrix_stack.h"

namespace {

constexpr float PATH_CAMERA_FOV = 60;
constexpr float PATH_CAMERA_ZNEAR = 0.1f;
constexpr float PATH_CAMERA_ZFAR = 1000;

Vec3 vec3_from(const float v[3]) { return {v[0], v[1], v[2]}; }

}  // namespace

void set_projection(float fov, float shift_x, float shift_y, float znear, float zfar, float roll) {
  set_viewport();
  matrix_mode(MATRIX_TEXTURE);
  matrix_identity();
  matrix_mode(MATRIX_PROJECTION);
  matrix_identity();
  matrix_translate(shift_x, shift_y, 0);
  matrix_perspective(fov, picture_aspect(), znear, zfar);
  matrix_rotate(roll, 0, 0, 1);
  matrix_mode(MATRIX_MODELVIEW);
  matrix_identity();
}

Camera make_camera(float distance) {
  Camera camera = {};
  camera.eye = {0, 0, -distance};
  camera.center = {0, 0, 0};
  camera.up = {0, 1, 0};
  camera.shift = {0, 0, 0};
  camera.znear = 0.1f;
  camera.zfar = 1000;
  camera.fov = 90;
  camera.roll = 0;
  return camera;
}

void apply_camera(const Camera* camera) {
  set_projection(camera->fov, camera->shift.x, camera->shift.y, camera->znear, camera->zfar, camera->roll);
  matrix_look_at(camera->eye.x, camera->eye.y, camera->eye.z, camera->center.x, camera->center.y, camera->center.z,
            camera->up.x, camera->up.y, camera->up.z);
}

// The position path stores the translation that moves the world, not the eye position, so it is
// applied with a plus sign after the axes.
void camera_from_path(const FlyCamera* camera, float t, const Splinept* pos_path, const Splinept* x_path,
                      const Splinept* y_path, const Splinept* z_path, int count) {
  Vec3 x, y, z, position;
  float fov;
  if (count > 0) {
    x = spline_point(t, x_path, count);
    y = spline_point(t, y_path, count);
    z = spline_point(t, z_path, count);
    position = spline_point(t, pos_path, count);
    fov = PATH_CAMERA_FOV;
  } else {
    x = vec3_from(camera->x_axis);
    y = vec3_from(camera->y_axis);
    z = vec3_from(camera->z_axis);
    position = vec3_from(camera->position);
    fov = camera->fov;
  }
  set_projection(fov, 0, 0, PATH_CAMERA_ZNEAR, PATH_CAMERA_ZFAR, 0);
  const float rows[16] = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, 0, 0, 0, 1};
  matrix_load(rows);
  matrix_translate(position.x, position.y, position.z);
}
