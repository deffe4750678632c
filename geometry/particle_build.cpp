// The CPU side of the particle renderer: depth keys, the optional sort, selection, and sprite
// quads built into the caller's arrays. No GL here, so it can be measured on its own.
// Leans on the depth-key buffer, the sprite tables and the timing scopes.
#include "geometry/particles.h"

#include "core/timing_scope.h"
#include "core/vec3.h"
#include "geometry/depth_sort.h"
#include "geometry/sprite_tables.h"

namespace {

// Key = distance along the view axis in units of the eye-to-centre distance.
void fill_depth_keys(const ParticleArrays* particles, const Camera* camera, int flags) {
  const Vec3& eye = camera->eye;
  float d[3] = {camera->center.x - eye.x, camera->center.y - eye.y, camera->center.z - eye.z};
  float scale = 1.0f / dot3(d, d);
  float sign = (flags & PF_REVERSE) && !(flags & PF_FACING) ? -scale : scale;
  float axis[3] = {d[0] * sign, d[1] * sign, d[2] * sign};
  const float* p = particles->positions;
  for (int i = 0; i < particles->count; i++, p += 3) {
    float relative[3] = {p[0] - eye.x, p[1] - eye.y, p[2] - eye.z};
    depth_keys[i].key = dot3(relative, axis);
    depth_keys[i].index = i;
  }
}

bool faces_viewer(const ParticleArrays* particles, const Camera* camera, int i) {
  const float* p = particles->positions + 3 * i;
  float direction[3] = {p[0] - camera->eye.x, p[1] - camera->eye.y, p[2] - camera->eye.z};
  normalize3(direction);
  return dot3(direction, particles->normals + 3 * i) <= 0.25f;
}

// Walks from the largest key down; without sorting that is the reverse of particle order.
int select_particles(const ParticleArrays* particles, const Camera* camera, int flags, int* chosen) {
  int n = 0;
  bool keep_all = flags & (PF_KEEPALL | PF_REVERSE);
  for (int e = particles->count - 1; e >= 0; e--) {
    const DepthKey& entry = depth_keys[e];
    bool take;
    if (flags & PF_FACING)
      take = entry.key > 0 && faces_viewer(particles, camera, entry.index);
    else
      take = keep_all || entry.key > 0;
    if (take) chosen[n++] = entry.index;
  }
  return n;
}

// 0 without PF_ROTATE; a rotation of 1.0 is step 1023, not a full turn back to 0.
int rotation_step(const ParticleArrays* particles, int i, int flags, const SpriteTables* tables) {
  if (!(flags & PF_ROTATE)) return 0;
  if (particles->rotations) return (int)(particles->rotations[i] * 1023.0f) & (SPRITE_STEPS - 1);
  return tables->random[i & (SPRITE_STEPS - 1)] & (SPRITE_STEPS - 1);
}

// Corners P + A, P + B, P - A, P - B with A = e (s R + c U) and B = e (c R - s U).
inline void place_corners(const SpriteTables* tables, const ParticleArrays* particles, int i,
                          const SpriteStyle* style, float* out) {
  int step = rotation_step(particles, i, style->flags, tables);
  float e = particles->sizes ? style->size * particles->sizes[i] : style->size;
  float s = e * tables->sine[step], c = e * tables->cosine[step];
  const Vec3& r = style->right;
  const Vec3& u = style->up;
  float a[3] = {s * r.x + c * u.x, s * r.y + c * u.y, s * r.z + c * u.z};
  float b[3] = {c * r.x - s * u.x, c * r.y - s * u.y, c * r.z - s * u.z};
  const float* p = particles->positions + 3 * i;
  for (int k = 0; k < 3; k++) {
    out[k] = p[k] + a[k];
    out[3 + k] = p[k] + b[k];
    out[6 + k] = p[k] - a[k];
    out[9 + k] = p[k] - b[k];
  }
}

}  // namespace

void sprite_axes(const float modelview[16], Vec3* right, Vec3* up) {
  float r[3] = {modelview[0], modelview[4], modelview[8]};
  float u[3] = {modelview[1], modelview[5], modelview[9]};
  normalize3(r);
  normalize3(u);
  *right = {r[0], r[1], r[2]};
  *up = {u[0], u[1], u[2]};
}

int choose_particles(const ParticleArrays* particles, const Camera* camera, int flags, int* chosen) {
  check_depth_keys_fit(particles->count);
  fill_depth_keys(particles, camera, flags);
  if (flags & (PF_SORT | PF_REVERSE)) {
    TimingScope scope;
    open_timing_scope(&scope, "zeltRadixsort");
    sort_depth_keys(particles->count);
    close_timing_scope();
  }
  return select_particles(particles, camera, flags, chosen);
}

void sprite_corners(const ParticleArrays* particles, int i, const SpriteStyle* style, float* out) {
  place_corners(sprite_tables(), particles, i, style, out);
}

const float* sprite_texcoords() {
  static float squares[8 * PARTICLE_BATCH];
  static bool filled = false;
  static const float square[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  if (!filled) {
    for (int k = 0; k < 8 * PARTICLE_BATCH; k++) squares[k] = square[k % 8];
    filled = true;
  }
  return squares;
}

void build_particle_quads(const ParticleArrays* particles, const int* chosen, int n, const SpriteStyle* style,
                          float* vertices, float* colours) {
  const SpriteTables* tables = sprite_tables();
  float scale = style->colour_scale;
  for (int j = 0; j < n; j++, vertices += 12, colours += 16) {
    int i = chosen[j];
    place_corners(tables, particles, i, style, vertices);
    float tint[4] = {scale, scale, scale, scale};
    if (particles->colours)
      for (int c = 0; c < 4; c++) tint[c] = scale * particles->colours[4 * i + c];
    for (int k = 0; k < 16; k++) colours[k] = tint[k & 3];
  }
}
