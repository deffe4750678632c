// 3D views: perspective with the 16:9 picture aspect, look-at cameras, cameras flown along
// Catmull-Rom paths, fog, light set-ups and a few matrix utilities.
// Leans on gl/gl_state.h (viewport), the matrix stacks and fog and light set-ups of the render
// layer, and core/math.h.
#pragma once

#include "core/spline.h"
#include "core/vec3.h"
#include "gl/lighting.h"

struct Camera {
  Vec3 eye;
  Vec3 center;
  Vec3 up;
  Vec3 shift;  // x, y: translation of the projection before the perspective
  float znear;
  float zfar;
  float fov;   // vertical, degrees
  float roll;  // degrees about the view axis
};

struct FlyCamera {
  float position[3];
  float x_axis[3];
  float y_axis[3];
  float z_axis[3];
  float fov;
  float turn[3];
  float velocity[3];
  float turn_speed;
  float move_speed;
};

void set_projection(float fov, float shift_x, float shift_y, float znear, float zfar, float roll);
Camera make_camera(float distance);
void apply_camera(const Camera* camera);
void camera_from_path(const FlyCamera* camera, float t, const Splinept* pos_path, const Splinept* x_path,
                      const Splinept* y_path, const Splinept* z_path, int count);
// Multiplies the texture matrix of unit (0 to 3) by the inverse of the look-at view look (eye,
// centre, up).
void projective_texture(int unit, const float look[9]);
Vec3 project_point(const Vec3* p);
Vec3 eye_direction(const Vec3* d);
void transform_points(const Vec3* in, Vec3* out, int count);
// Multiplies the current matrix by a rotation that turns local z onto d and local y towards world up.
void orient_along(const Vec3* d);
