// Sprites animated through a texture atlas: a grid of frames (columns) by variants (rows); each
// sprite cross-fades between two neighbouring frames. Depth keys, selection and batching are the
// particle renderer's.
// Leans on geometry/particles.h, texture/texture_create.h and bind_texture_crossfade.
#pragma once

#include "geometry/particles.h"
#include "texture/texture_create.h"

struct SpriteAtlas {
  Texture* texture;
  int frames;    // columns
  int variants;  // rows
};

// The texture through load_texture with scale factors 1, 1, 1.
SpriteAtlas* create_sprite_atlas(const char* colour_path, const char* alpha_path, PixelFilter filter, int frames,
                                 int variants, RenderFlags flags);
// The texture through create_texture_from_pixels with scales 1 and flags 0.
SpriteAtlas* create_sprite_atlas_from_pixels(unsigned char* pixels, int width, int height, int frames,
                                             int variants);

// Where a sprite of phase p (0..1 through the animation) and variant q samples the atlas: frame
// f = trunc(F p) mod F on set 0, frame (f + 1) mod F on set 1, both in row q mod V, corners in
// the sprite's corner order; weight = the fraction of F p, the share of the next frame.
struct AtlasFrame {
  float set0[8];
  float set1[8];
  float weight;
};
void atlas_frame(const SpriteAtlas* atlas, float phase, int variant, AtlasFrame* out);

// As draw_particles, with RGB colours (3 floats per particle) and one phase and one variant per
// particle, both required: without them "give me fadebuf and pnumbuf dipshit!" is reported and
// nothing is drawn. Vertex alpha carries 1 - weight to the cross-fade stage.
void draw_sprite_particles(const SpriteAtlas* atlas, const float* positions, const float* normals,
                           const float* rotations, const float* sizes, const float* colours, int count,
                           const Camera* camera, const float* phases, const int* variants, float size,
                           float colour_scale, int particle_flags, RenderFlags flags);

// One batch's vertices (12 floats per sprite), RGBA colours (16) and the two coordinate sets (8 each).
void build_atlas_quads(const SpriteAtlas* atlas, const ParticleArrays* particles, const float* phases,
                       const int* variants, const int* chosen, int n, const SpriteStyle* style, float* vertices,
                       float* colours, float* set0, float* set1);
