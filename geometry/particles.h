// The particle renderer: camera-facing textured sprites from the scenes' own arrays, ordered by
// depth along the view axis, optionally culled, drawn as quads in batches of 1024.
// Leans on the depth-key buffer, the sprite tables, the scratch pool, render/camera.h,
// gl/gl_state.h and gl/texture.h.
#pragma once

#include "core/vec3.h"
#include "render/camera.h"
#include "gl/render_flags.h"

struct Texture;

// Particle flags: a word of their own, not RenderFlags bits.
constexpr int PF_FACING = 0x01;   // only particles whose normal faces the viewer, in front of the eye
constexpr int PF_SORT = 0x02;     // farthest first
constexpr int PF_REVERSE = 0x04;  // nearest first, and every particle kept
constexpr int PF_ROTATE = 0x08;   // by the rotation value (0..1 a full turn), or a fixed angle per index
constexpr int PF_KEEPALL = 0x10;  // no in-front test

constexpr int PARTICLE_BATCH = 1024;

// The caller's arrays, indexed by particle number; all but positions may be null.
struct ParticleArrays {
  const float* positions;  // 3 floats
  const float* normals;    // 3 floats, unit length (PF_FACING)
  const float* rotations;  // 1 float
  const float* sizes;      // 1 float, factor on the common size
  const float* colours;    // 4 floats RGBA (3 RGB for atlas sprites), factor on the colour scale
  int count;
};

// How every sprite of a call is laid: the camera's right and up axes in particle space, the common
// size (the distance of each corner from the particle) and colour scale, and the particle flags.
struct SpriteStyle {
  Vec3 right;
  Vec3 up;
  float size;
  float colour_scale;
  int flags;
};

// Reads only the camera's eye and centre. Without PF_SORT, PF_REVERSE or PF_FACING the particles
// are drawn in reverse array order, skipping those at or behind the eye plane. A count above the
// depth-key buffer is refused with "dumbass" and draws nothing.
void draw_particles(Texture* texture, const float* positions, const float* normals, const float* rotations,
                    const float* sizes, const float* colours, int count, const Camera* camera, float size,
                    float colour_scale, int particle_flags, RenderFlags flags);

// Right and up from a column-major modelview matrix, normalised.
void sprite_axes(const float modelview[16], Vec3* right, Vec3* up);
// Depth keys, the optional sort and the selection: writes the chosen particle numbers in drawing
// order and returns how many. Refuses counts above the key buffer ("dumbass", 0 chosen).
int choose_particles(const ParticleArrays* particles, const Camera* camera, int particle_flags, int* chosen);
// The four corners of sprite i (4 x 3 floats): size x sizes[i] from the particle along the
// rotated right and up axes.
void sprite_corners(const ParticleArrays* particles, int i, const SpriteStyle* style, float* out);
// One batch's vertices (4 x 3 floats per sprite) and RGBA colours (4 x 4), corners in the order
// upper left, upper right, lower right, lower left when unrotated.
void build_particle_quads(const ParticleArrays* particles, const int* chosen, int n, const SpriteStyle* style,
                          float* vertices, float* colours);
// The corners' texture coordinates (0, 0), (1, 0), (1, 1), (0, 1) for PARTICLE_BATCH sprites, made
// once and shared by every batch.
const float* sprite_texcoords();
// Shared by the sprite drawers, after the caller's scratch mark: the chosen list (in scratch) for
// style->flags, the sprite axes from the current modelview, then push_gl_state and the raster
// state of flags with culling and lighting off. Returns how many were chosen; the caller binds,
// draws the batches, pops the GL state and releases its mark.
int begin_sprites(const ParticleArrays* particles, const Camera* camera, RenderFlags flags, SpriteStyle* style,
                  int** chosen);
// Size of the batch that starts at first of n chosen sprites.
inline int sprite_batch(int n, int first) { return n - first < PARTICLE_BATCH ? n - first : PARTICLE_BATCH; }
// Adds n sprites (two triangles, four vertices each) to the frame's counters.
void count_sprites(int n);
// Builds and draws one batch of at most PARTICLE_BATCH sprites with the texture already bound.
void draw_particle_quads(const ParticleArrays* particles, const int* chosen, int n, const SpriteStyle* style);
