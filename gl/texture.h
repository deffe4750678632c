// The texture record and the binds that put textures on the four texture units: sampling
// from flag bits, single and paired binds through the combiners, layers, crossfade, unbind, and
// texture-matrix operations. Binds leave unit 0 active and the matrix mode at modelview.
// Leans on gl/render_flags.h.
#pragma once

#include "gl/render_flags.h"

struct Texture {
  unsigned int name;
  float scale_s;  // image width / texture width x the caller's factor: s in 0..1 spans the image
  float scale_t;
  float scale_r;
  int width;      // level 0, texels
  int height;
  RenderFlags flags;  // only RF_NOMIPMAP and RF_CUBEMAP survive creation; every bind ORs them in
};

constexpr RenderFlags texture_create_mask = 0x08000020;
extern int cube_maps_supported;
// The 1 x 1 opaque white texture that the crossfade puts on its third unit; made at start-up by
// init_white_texture (texture/texture_create.h).
extern Texture* white_texture;

void apply_texture_sampling(RenderFlags flags);
void bind_texture(Texture* t, RenderFlags flags);
void bind_texture_pair(Texture* t0, RenderFlags flags0, Texture* t1, RenderFlags flags1, RenderFlags mode);
void bind_texture_pair_split(Texture* t0, RenderFlags flags0, Texture* t1, RenderFlags flags1, RenderFlags rgb_mode,
                             RenderFlags alpha_mode);
// Layer 1 to 3 (its texture unit) above what the units below it make; a null texture switches it off.
void bind_texture_layer(int layer, Texture* t, RenderFlags flags, RenderFlags rgb_mode, RenderFlags alpha_mode);
void bind_texture_layers(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, Texture* t2, RenderFlags f2,
                         Texture* t3, RenderFlags f3, RenderFlags mode1, RenderFlags mode2, RenderFlags mode3);
void bind_texture_layers_split(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, Texture* t2, RenderFlags f2,
                               Texture* t3, RenderFlags f3, RenderFlags rgb1, RenderFlags alpha1, RenderFlags rgb2,
                               RenderFlags alpha2, RenderFlags rgb3, RenderFlags alpha3);
void bind_texture_crossfade(Texture* t, RenderFlags flags);
void unbind_textures();
void texture_matrix_scale(int unit, float x, float y, float z);
void texture_matrix_translate(int unit, float x, float y, float z);
void texture_matrix_rotate(int unit, float angle, float x, float y, float z);

// Texture uploads: a new texture name; the 2D texture of t bound for the uploads that follow;
// tight 8-bit RGBA rows of one mipmap level, or level 0 with a box-filtered mipmap chain below
// it; and a whole RGBA volume on t, linearly filtered and repeating in all three directions.
unsigned int new_texture_name();
void bind_texture_for_upload(const Texture* t);
void upload_texture_level(int level, int width, int height, const unsigned char* pixels);
void upload_texture_with_box_mipmaps(int width, int height, const unsigned char* pixels);
void upload_texture_volume(const Texture* t, int width, int height, int depth, const unsigned char* voxels);
