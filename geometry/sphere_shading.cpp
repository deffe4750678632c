// Sphere occlusion by recursive halving of the light directions: particles go to one side of a
// plane through the light, spheres to every side their occlusion cone reaches, and small sets
// are tested pair by pair.
// Leans on geometry/particle_ops.h, the scratch pool and the timing scopes.
#include "geometry/sphere_shading.h"

#include "core/scratch_pool.h"
#include "core/timing_scope.h"
#include "geometry/particle_ops.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int SPLIT_DEPTH = 20;
constexpr int SPLIT_MIN_PARTICLES = 10;
// Spheres within this much of a cone's edge go to both halves, so rounding never loses a pair.
constexpr float CONE_MARGIN = 1e-4f;

struct ShadeCall {
  const float* particle_records;  // (u, d) per particle
  const float* sphere_records;    // (u, d) per sphere
  float* shades;
  float radius;
  float factor;
};

struct IndexList {
  int* items;
  int count;
};

void test_every_pair(const ShadeCall* call, IndexList particles, IndexList spheres) {
  for (int a = 0; a < particles.count; a++) {
    int p = particles.items[a];
    for (int b = 0; b < spheres.count; b++)
      if (sphere_occludes(call->sphere_records + 4 * spheres.items[b], call->particle_records + 4 * p, call->radius))
        call->shades[p] *= call->factor;
  }
}

// Sine of the half-angle of the cone of directions the sphere occludes, at least R / d; 2 (every
// direction) when the light is inside or at the sphere.
float cone_reach(const float* sphere, float radius) {
  float d = sphere[3];
  if (d <= radius) return 2;
  float d2 = d * d, r2 = radius * radius;
  float cosine = d2 / (d2 + r2);
  float sine = std::sqrt(1 - cosine * cosine);
  float silhouette = radius / d;
  return (sine > silhouette ? sine : silhouette) + CONE_MARGIN;
}

bool splitting_normal(const ShadeCall* call, IndexList particles, int depth, float* n) {
  float sum[3] = {0, 0, 0};
  for (int a = 0; a < particles.count; a++)
    for (int c = 0; c < 3; c++) sum[c] += call->particle_records[4 * particles.items[a] + c];
  // sum x (1, 0, 0) at even depth, sum x (0, 0, 1) at odd depth.
  if (depth % 2 == 0) {
    n[0] = 0, n[1] = sum[2], n[2] = -sum[1];
  } else {
    n[0] = sum[1], n[1] = -sum[0], n[2] = 0;
  }
  return normalize3(n);
}

void shade_split(const ShadeCall* call, IndexList particles, IndexList spheres, int depth);

void split_by_plane(const ShadeCall* call, IndexList particles, IndexList spheres, int depth, const float* n) {
  void* mark = tempmalloc(0);
  IndexList below = {(int*)tempmalloc(sizeof(int) * particles.count), 0};
  IndexList above = {(int*)tempmalloc(sizeof(int) * particles.count), 0};
  IndexList spheres_below = {(int*)tempmalloc(sizeof(int) * spheres.count), 0};
  IndexList spheres_above = {(int*)tempmalloc(sizeof(int) * spheres.count), 0};
  for (int a = 0; a < particles.count; a++) {
    int p = particles.items[a];
    IndexList& side = dot3(n, call->particle_records + 4 * p) < 0 ? below : above;
    side.items[side.count++] = p;
  }
  for (int b = 0; b < spheres.count; b++) {
    const float* sphere = call->sphere_records + 4 * spheres.items[b];
    float along = dot3(n, sphere), reach = cone_reach(sphere, call->radius);
    if (along >= -reach) spheres_above.items[spheres_above.count++] = spheres.items[b];
    if (along <= reach) spheres_below.items[spheres_below.count++] = spheres.items[b];
  }
  shade_split(call, below, spheres_below, depth - 1);
  shade_split(call, above, spheres_above, depth - 1);
  tmpfree(mark);
}

void shade_split(const ShadeCall* call, IndexList particles, IndexList spheres, int depth) {
  if (particles.count == 0 || spheres.count == 0) return;
  float n[3];
  if (depth == 0 || particles.count < SPLIT_MIN_PARTICLES || !splitting_normal(call, particles, depth, n)) {
    test_every_pair(call, particles, spheres);
    return;
  }
  split_by_plane(call, particles, spheres, depth, n);
}

float* light_records(const float* points, int count, const float* light) {
  float* records = (float*)tempmalloc(sizeof(float) * 4 * count);
  for (int i = 0; i < count; i++) direction_and_distance(light, points + 3 * i, records + 4 * i);
  return records;
}

IndexList all_indices(int count) {
  IndexList list = {(int*)tempmalloc(sizeof(int) * count), count};
  for (int i = 0; i < count; i++) list.items[i] = i;
  return list;
}

}  // namespace

bool sphere_occludes(const float* sphere, const float* particle, float radius) {
  float d2 = sphere[3] * sphere[3];
  return d2 < (d2 + radius * radius) * dot3(sphere, particle) && sphere[3] + radius < particle[3];
}

float* shade_particles_by_spheres(const float* particles, int particle_count, const float* spheres,
                                  int sphere_count, const float* light, float radius, float factor) {
  if (particle_count < 0) particle_count = 0;
  if (sphere_count < 0) sphere_count = 0;
  void* mark = tempmalloc(0);
  float* shades = (float*)tempmalloc(sizeof(float) * particle_count);
  for (int i = 0; i < particle_count; i++) shades[i] = 1;
  ShadeCall call = {light_records(particles, particle_count, light), light_records(spheres, sphere_count, light),
                    shades, radius, factor};
  TimingScope scope;
  open_timing_scope(&scope, "ps_xrecurse");
  shade_split(&call, all_indices(particle_count), all_indices(sphere_count), SPLIT_DEPTH);
  close_timing_scope();

  float* colours = (float*)malloc(sizeof(float) * 3 * (particle_count > 0 ? particle_count : 1));
  for (int i = 0; i < particle_count; i++) {
    float shade = shades[i] < 0 ? 0 : (shades[i] > 1 ? 1 : shades[i]);
    colours[3 * i] = colours[3 * i + 1] = colours[3 * i + 2] = shade;
  }
  tmpfree(mark);
  return colours;
}
