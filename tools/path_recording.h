// The recording build's flight: a fly camera steered by the six-axis controller takes the place of
// the box field's recorded path, starting where that path starts; Escape writes what was flown.
// Leans on tools/path_recorder.h and tools/controller.h.
#pragma once

#include "render/camera.h"

constexpr int record_path_build = UMBRAFOLD_RECORD_PATH;

extern FlyCamera* recording_camera;

// Opens the controller and places the camera at the path's first point, facing along its axes.
void start_path_recording(const Splinept* first_position, const Splinept* first_z_axis);
// One smoothed step of the camera from the controller; also samples the path.
void update_path_recording();
void stop_path_recording();
