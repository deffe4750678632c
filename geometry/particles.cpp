// The particle renderer's GL side: state around the call, the texture, and the quad batches.
// Leans on particle_build.cpp for everything computed, gl/gl_state.h, gl/texture.h,
// gl/quad_arrays.h and the draw counters.
#include "geometry/particles.h"

#include "core/scratch_pool.h"
#include "geometry/draw_counts.h"
#include "geometry/depth_sort.h"
#include "gl/gl_state.h"
#include "gl/matrix_stack.h"
#include "gl/quad_arrays.h"
#include "gl/render_state.h"
#include "gl/texture.h"

// Draws the chosen particles as textured quads, one batch at a time. draw_particles takes a
// scratch mark, lets begin_sprites choose and order the particles and push the GL state, then
// binds the texture and draws the batches. The chosen list stays in scratch until the outer mark
// is released, while each batch's vertices and colours are released after drawing. A batch must
// not exceed PARTICLE_BATCH, the extent of the shared texture coordinates.
void draw_particle_quads(const ParticleArrays* particles, const int* chosen, int n, const SpriteStyle* style) {
  void* mark = tempmalloc(0);
  float* vertices = (float*)tempmalloc(sizeof(float) * 12 * n);
  float* colours = (float*)tempmalloc(sizeof(float) * 16 * n);
  build_particle_quads(particles, chosen, n, style, vertices, colours);
  draw_quad_arrays(vertices, sprite_texcoords(), colours, 4 * n);
  count_sprites(n);
  tmpfree(mark);
}

int begin_sprites(const ParticleArrays* particles, const Camera* camera, RenderFlags flags, SpriteStyle* style,
                  int** chosen) {
  *chosen = (int*)tempmalloc(sizeof(int) * particles->count);
  float modelview[16];
  matrix_read(MATRIX_MODELVIEW, modelview);
  sprite_axes(modelview, &style->right, &style->up);
  // style->flags must be set by the caller; only the axes are filled in here.
  int n = choose_particles(particles, camera, style->flags, *chosen);
  // Pushed before the raster changes so that the caller's pop undoes them.
  push_gl_state();
  apply_render_flags(flags | RF_NOCULL);
  switch_off(SWITCH_LIGHTING);
  return n;
}

void count_sprites(int n) {
  count_drawn(2 * n, 4 * n);
}

void draw_particles(Texture* texture, const float* positions, const float* normals, const float* rotations,
                    const float* sizes, const float* colours, int count, const Camera* camera, float size,
                    float colour_scale, int particle_flags, RenderFlags flags) {
  check_depth_keys_fit(count);
  ParticleArrays particles = {positions, normals, rotations, sizes, colours, count > 0 ? count : 0};
  SpriteStyle style = {{0, 0, 0}, {0, 0, 0}, size, colour_scale, particle_flags};
  void* mark = tempmalloc(0);
  int* chosen;
  int n = begin_sprites(&particles, camera, flags, &style, &chosen);
  bind_texture(texture, flags);
  // 2500 chosen particles draw as 1024, 1024 and 452. With none chosen the loop is skipped, but
  // the pop below must still match the push in begin_sprites.
  for (int first = 0; first < n; first += PARTICLE_BATCH)
    draw_particle_quads(&particles, chosen + first, sprite_batch(n, first), &style);
  pop_gl_state();
  tmpfree(mark);
}
