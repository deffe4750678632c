// Camera-path recording: fly-camera creation and updates, wall-clock sampling into fixed tables,
// and the writer of the path tables as source text.
// Leans on the controller input, the GL modelview stack for rotating the axes, and stdio.
#include "tools/path_recorder.h"

#include "core/errors.h"
#include "core/vec3.h"
#include "gl/matrix_stack.h"
#include "platform/clock.h"
#include "tools/controller.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Moves a camera by controller input and stores its position and axes in tables indexed by elapsed
// time, then prints those tables as source text. Creation builds the axes and sets the name used
// for the output file and its arrays. Each update measures its time step, moves, turns and then
// records a sample, so the tables hold the state after the step. The tables, name and start time
// are shared globals, so the module holds one recording at a time, whichever camera is passed in.
char path_name[PATH_NAME_SIZE];
const int path_rate = 1;
int path_count = 0;
int path_started = 0;
unsigned path_start_time = 0;
float path_positions[PATH_TABLE_SIZE][3];
float path_x_axes[PATH_TABLE_SIZE][3];
float path_y_axes[PATH_TABLE_SIZE][3];
float path_z_axes[PATH_TABLE_SIZE][3];
unsigned (*path_timer)() = timer_ms;

namespace {

void normalise_axis(float v[3]) {
  Vec3 unit = vec3_normalised({v[0], v[1], v[2]});
  v[0] = unit.x;
  v[1] = unit.y;
  v[2] = unit.z;
}

void copy3(float to[3], const float from[3]) {
  for (int i = 0; i < 3; i++) to[i] = from[i];
}

float elapsed_seconds(unsigned* last) {
  unsigned now = path_timer();
  // A stored time of 0 means there was no earlier call, so the first step moves nothing. Unsigned
  // subtraction keeps the difference right when the timer wraps.
  float dt = *last == 0 ? 0.0f : (now - *last) / 1000.0f;
  *last = now;
  return dt;
}

// Turns the three axes by the controller's rotation, each angle about the axes as they were.
void rotate_axes(FlyCamera* camera, const float angles[3]) {
  // These copies serve as rotation axes and as the vectors to turn, while the camera's own axes
  // are overwritten one by one.
  float axes[3][3];
  copy3(axes[0], camera->x_axis);
  copy3(axes[1], camera->y_axis);
  copy3(axes[2], camera->z_axis);
  matrix_mode(MATRIX_MODELVIEW);
  // The modelview stack only does the arithmetic here; push and pop give the caller's matrix back.
  matrix_push();
  matrix_identity();
  for (int i = 0; i < 3; i++) matrix_rotate(angles[i], axes[i][0], axes[i][1], axes[i][2]);
  float* targets[3] = {camera->x_axis, camera->y_axis, camera->z_axis};
  for (int i = 0; i < 3; i++) {
    Vec3 direction = {axes[i][0], axes[i][1], axes[i][2]};
    Vec3 turned = eye_direction(&direction);
    targets[i][0] = turned.x;
    targets[i][1] = turned.y;
    targets[i][2] = turned.z;
  }
  matrix_pop();
  // Restores unit length after each step, so rounding errors in length do not build up over a long
  // flight.
  for (float* axis : targets) normalise_axis(axis);
}

// The controller's translation along the camera's axes.
void along_axes(const FlyCamera* camera, const float t[3], float out[3]) {
  for (int i = 0; i < 3; i++) out[i] = camera->x_axis[i] * t[0] + camera->y_axis[i] * t[1] + camera->z_axis[i] * t[2];
}

void write_table(FILE* file, const char* suffix, const float table[][3]) {
  fprintf(file, "static Splinept %s_%s[]={\n", path_name, suffix);
  for (int i = 0; i < path_count; i++)
    fprintf(file, "  {%5.2f, {%7.3f, %7.3f, %7.3f}},\n", static_cast<double>(i) / path_rate, table[i][0], table[i][1],
            table[i][2]);
  fprintf(file, "};\n\n");
}

}  // namespace

FlyCamera* fly_camera_create(const float position[3], const float target[3], float fov, const float turn[3],
                             const float velocity[3], float turn_speed, float move_speed, const char* name) {
  FlyCamera* camera = static_cast<FlyCamera*>(calloc(1, sizeof(FlyCamera)));
  copy3(camera->position, position);
  for (int i = 0; i < 3; i++) camera->z_axis[i] = target[i] - position[i];
  normalise_axis(camera->z_axis);
  float* z = camera->z_axis;
  // This is (0, 1, 0) cross z, so x stays horizontal. With z = (0, 0, 1), x is (1, 0, 0) and y
  // below, x cross z, is (0, -1, 0): the y axis points down. A vertical view direction leaves x
  // with no length to normalise.
  camera->x_axis[0] = z[2];
  camera->x_axis[1] = 0;
  camera->x_axis[2] = -z[0];
  normalise_axis(camera->x_axis);
  float* x = camera->x_axis;
  camera->y_axis[0] = x[1] * z[2] - x[2] * z[1];
  camera->y_axis[1] = x[2] * z[0] - x[0] * z[2];
  camera->y_axis[2] = x[0] * z[1] - x[1] * z[0];
  normalise_axis(camera->y_axis);
  camera->fov = fov;
  copy3(camera->turn, turn);
  copy3(camera->velocity, velocity);
  camera->turn_speed = turn_speed;
  camera->move_speed = move_speed;
  snprintf(path_name, sizeof path_name, "%s", name);
  return camera;
}

void fly_camera_update(FlyCamera* camera) {
  // Kept per function, not per camera: all cameras updated here share one clock, separate from
  // that of the smoothed update.
  static unsigned last = 0;
  float dt = elapsed_seconds(&last);
  float t[3], r[3], move[3];
  read_controller(t, r);
  along_axes(camera, t, move);
  for (int i = 0; i < 3; i++) camera->position[i] -= dt * camera->move_speed * move[i];
  float angles[3];
  for (int i = 0; i < 3; i++) angles[i] = camera->turn_speed * r[i] * dt;
  rotate_axes(camera, angles);
  record_path_sample(camera);
}

void fly_camera_update_smoothed(FlyCamera* camera, float k) {
  static unsigned last = 0;
  float dt = elapsed_seconds(&last);
  float t[3], r[3], move[3];
  read_controller(t, r);
  along_axes(camera, t, move);
  for (int i = 0; i < 3; i++) {
    // The velocity already contains dt, so it is a distance per call and is added to the position
    // as it is. With k = 0.1 each call keeps nine tenths of the old value, so the smoothing
    // depends on the number of calls as well as on time.
    camera->velocity[i] = (1 - k) * camera->velocity[i] - k * dt * camera->move_speed * move[i];
    camera->position[i] += camera->velocity[i];
    camera->turn[i] = k * r[i] + (1 - k) * camera->turn[i];
  }
  float angles[3];
  // Unlike the velocity, the smoothed turn holds raw controller units, so dt comes in here.
  for (int i = 0; i < 3; i++) angles[i] = camera->turn_speed * camera->turn[i] * dt;
  rotate_axes(camera, angles);
  record_path_sample(camera);
}

void record_path_sample(const FlyCamera* camera) {
  unsigned now = path_timer();
  if (!path_started) {
    path_start_time = now;
    path_started = 1;
  }
  // Widened before the multiplication so that a higher rate cannot overflow. At rate 1, 2500 ms
  // gives index 2. Later calls within the same second overwrite the slot, and a second without a
  // call leaves its slot as it was.
  int index = static_cast<int>(static_cast<unsigned long long>(path_rate) * (now - path_start_time) / 1000);
  // Checked before the copies because the tables have a fixed size; at rate 1 the limit is reached
  // after 5000 seconds.
  if (index >= PATH_TABLE_SIZE) fatal_error("recordtable out of bounds thingy");
  copy3(path_x_axes[index], camera->x_axis);
  copy3(path_y_axes[index], camera->y_axis);
  copy3(path_z_axes[index], camera->z_axis);
  copy3(path_positions[index], camera->position);
  if (index > path_count) path_count = index;
}

void write_path_file() {
  // The count is still 0 while only slot 0 is filled, so a flight shorter than one sample interval
  // writes no file.
  if (path_count <= 0) return;
  char file_name[PATH_NAME_SIZE + 16];
  snprintf(file_name, sizeof file_name, "%s_path.inc", path_name);
  FILE* file = fopen(file_name, "w");
  if (!file) return;
  // The number written equals the rows in each table, since write_table() runs from 0 to
  // path_count - 1.
  fprintf(file, "int %s_pcnt=%i;\n\n", path_name, path_count);
  write_table(file, "postab", path_positions);
  write_table(file, "xtab", path_x_axes);
  write_table(file, "ytab", path_y_axes);
  write_table(file, "ztab", path_z_axes);
  fclose(file);
}
