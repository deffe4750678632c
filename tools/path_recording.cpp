// The recording build's fly camera: created at the recorded path's start, moved every frame.
// Leans on the controller and the camera-path recorder.
#include "tools/path_recording.h"

#include "tools/controller.h"
#include "tools/path_recorder.h"

FlyCamera* recording_camera = nullptr;

namespace {

// Raw controller units reach about 350: some 50 degrees and 35 units a second at full deflection.
constexpr float TURN_SPEED = 0.15f;
constexpr float MOVE_SPEED = 0.1f;
constexpr float SMOOTHING = 0.1f;
constexpr float RECORDING_FOV = 60.0f;

}  // namespace

void start_path_recording(const Splinept* first_position, const Splinept* first_z_axis) {
  hid_open_devices();
  const Vec3& p = first_position->value;
  const Vec3& z = first_z_axis->value;
  float position[3] = {p.x, p.y, p.z};
  float target[3] = {p.x + z.x, p.y + z.y, p.z + z.z};
  float still[3] = {0, 0, 0};
  recording_camera = fly_camera_create(position, target, RECORDING_FOV, still, still, TURN_SPEED, MOVE_SPEED, "flight");
}

void update_path_recording() { fly_camera_update_smoothed(recording_camera, SMOOTHING); }

void stop_path_recording() { hid_close_devices(); }
