// Segment phases, per-vertex feature sizes and small vector helpers.
// Leans on geometry/mesh.h (face normals, triangle centres) and the scratch pool.
#include "geometry/particle_ops.h"

#include "core/scratch_pool.h"
#include "geometry/mesh.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Three separate jobs share this code: phases of points along a segment, mean triangle sizes per
// vertex, and normalising with the length kept. Both public phase functions run phases_along and
// differ only in whether negative t is raised to 0. vertex_feature_sizes measures triangles with
// quarter_perimeter, can append a centre vertex per triangle, and returns a malloc array that the
// caller must free.
constexpr float CENTRE_DEPTH = 0.3f;

void phases_along(int frames, const float* points, float* out, int count, const float* start, const float* end,
                  float x, bool clamp_t) {
  float axis[3] = {end[0] - start[0], end[1] - start[1], end[2] - start[2]};
  float length_squared = dot3(axis, axis);
  // Caps the phase so that value times frames is at most frames - 1: with 4 frames the cap is
  // 0.75, or frame 3.
  float ceiling = frames == 1 ? 1.0f : (float)(frames - 1) / frames;
  for (int i = 0; i < count; i++) {
    const float* p = points + 3 * i;
    float relative[3] = {p[0] - start[0], p[1] - start[1], p[2] - start[2]};
    // For positive t the value below equals |1 - t| / x: it falls from near 1 / x just past the
    // start to 0 at the end, then rises again beyond it. With x = 1 and 4 frames, t = 0.6 gives
    // 0.4, while t = 0.1 gives 0.9, capped to 0.75.
    float t = dot3(relative, axis) / length_squared;
    if (clamp_t && t < 0) t = 0;
    // t |1/t - 1| is 0 x infinity at the start itself.
    float value = t == 0 ? 0 : t * std::fabs(1 / t - 1) / x;
    if (value > ceiling) value = ceiling;
    if (value < 0) value = 0;
    out[i] = value;
  }
}

// A triangle with sides 3, 4 and 5 gives 3.
float quarter_perimeter(const float* positions, const int* corner) {
  float sum = 0;
  for (int k = 0; k < 3; k++) {
    const float* a = positions + 3 * corner[k];
    const float* b = positions + 3 * corner[(k + 1) % 3];
    float edge[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    sum += std::sqrt(dot3(edge, edge));
  }
  return sum * 0.25f;
}

void append_centre(float* positions, float* normals, const int* corner, int vertex) {
  float centre[3];
  triangle_center(positions, corner, centre);
  float* normal = normals + 3 * vertex;
  // Written straight into the new vertex's normal slot, so it must come before the loop that
  // offsets the centre along it.
  face_normal(positions, corner, normal);
  for (int c = 0; c < 3; c++) positions[3 * vertex + c] = centre[c] - CENTRE_DEPTH * normal[c];
}

}  // namespace

void normalize_with_length(float* v) {
  float length = std::sqrt(dot3(v, v));
  v[3] = length;
  // Written as a negated test so that a NaN length also returns before the division.
  if (!(length > 0)) return;
  for (int c = 0; c < 3; c++) v[c] /= length;
}

void direction_and_distance(const float* a, const float* b, float* out) {
  for (int c = 0; c < 3; c++) out[c] = a[c] - b[c];
  normalize_with_length(out);
}

void segment_phase(int frames, const float* points, float* out, int count, const float* start, const float* end,
                   float x) {
  phases_along(frames, points, out, count, start, end, x, true);
}

void segment_phase_unclamped(int frames, const float* points, float* out, int count, const float* start,
                             const float* end, float x) {
  phases_along(frames, points, out, count, start, end, x, false);
}

float* vertex_feature_sizes(float* positions, float* normals, int* vertex_count, const int* indices,
                            int triangle_count, int extra_count, float default_value, bool add_centres) {
  int base = *vertex_count;
  int vertices = base + (add_centres ? triangle_count : 0);
  float* sizes = (float*)malloc(sizeof(float) * (vertices + extra_count > 0 ? vertices + extra_count : 1));
  void* mark = tempmalloc(0);
  int* uses = (int*)tempmalloc(sizeof(int) * (base > 0 ? base : 1));
  memset(uses, 0, sizeof(int) * base);
  memset(sizes, 0, sizeof(float) * base);
  for (int t = 0; t < triangle_count; t++) {
    const int* corner = indices + 3 * t;
    float size = quarter_perimeter(positions, corner);
    for (int k = 0; k < 3; k++) {
      sizes[corner[k]] += size;
      uses[corner[k]]++;
    }
    if (add_centres) {
      // Centres go to slots from base up, so the corners that later triangles read stay unchanged.
      append_centre(positions, normals, corner, base + t);
      sizes[base + t] = size;
    }
  }
  // A vertex shared by triangles of size 3 and 5 gets 4. Centre entries lie past base and keep
  // their own triangle's size.
  for (int v = 0; v < base; v++) sizes[v] = uses[v] ? sizes[v] / uses[v] : default_value;
  for (int e = 0; e < extra_count; e++) sizes[vertices + e] = default_value;
  tmpfree(mark);
  *vertex_count = vertices;
  return sizes;
}
