// Shading of particles by spheres that stand between them and a light: every occluding sphere
// multiplies a particle's shade by a factor.
// Leans on geometry/particle_ops.h, the scratch pool and the timing scopes.
#pragma once

// Returns a new heap array (the caller frees it) of RGB colours, each component the particle's
// shade clamped to 0..1. A sphere s occludes a particle p, with (u, d) the unit direction towards
// the light and the distance to it, when d_s^2 < (d_s^2 + R^2) (u_s . u_p) and d_s + R < d_p.
// The test runs through a recursive split of directions (depth budget 20) that gives the same
// shades as testing every pair.
float* shade_particles_by_spheres(const float* particles, int particle_count, const float* spheres,
                                  int sphere_count, const float* light, float radius, float factor);
// Whether the sphere record (u, d) occludes the particle record (u, d) for spheres of radius R.
bool sphere_occludes(const float* sphere, const float* particle, float radius);
