// The camera-path recorder: a free-flying camera steered with the six-axis controller, sampled
// once per wall-clock second into tables that are written as source text ("%s_path.inc") holding
// Splinept arrays, ready to paste into the show.
// Leans on render/camera.h (FlyCamera, eye_direction), tools/controller.h and the millisecond timer.
#pragma once

#include "render/camera.h"

constexpr int PATH_NAME_SIZE = 112;
constexpr int PATH_TABLE_SIZE = 5000;

extern char path_name[PATH_NAME_SIZE];
extern const int path_rate;  // samples per second
extern int path_count;       // highest table index stored so far
extern int path_started;
extern unsigned path_start_time;
extern float path_positions[PATH_TABLE_SIZE][3];
extern float path_x_axes[PATH_TABLE_SIZE][3];
extern float path_y_axes[PATH_TABLE_SIZE][3];
extern float path_z_axes[PATH_TABLE_SIZE][3];
// Milliseconds of the recorder's clock; the free-running timer unless a test sets another source.
extern unsigned (*path_timer)();

FlyCamera* fly_camera_create(const float position[3], const float target[3], float fov, const float turn[3],
                             const float velocity[3], float turn_speed, float move_speed, const char* name);
void fly_camera_update(FlyCamera* camera);
void fly_camera_update_smoothed(FlyCamera* camera, float k);
void record_path_sample(const FlyCamera* camera);
// Writes "%s_path.inc" when samples exist; a file that cannot be created is skipped.
void write_path_file();
