// The particle renderer's GL side: state around the call, the texture, and the quad batches.
// Leans on particle_build.cpp for everything computed, render/gl_state.h, texture/texture.h,
// geometry/client_arrays.h and the shared index list.
#include "geometry/particles.h"

#include "app/app.h"
#include "app/gl_window.h"
#include "geometry/client_arrays.h"
#include "geometry/depth_sort.h"
#include "geometry/index_sequence.h"
#include "geometry/scratch_pool.h"
#include "geometry/timing_scope.h"
#include "render/gl_state.h"
#include "texture/texture.h"

#include <GL/gl.h>

void draw_particle_quads(const ParticleArrays* particles, const int* chosen, int n, const SpriteStyle* style) {
  void* mark = tempmalloc(0);
  float* vertices = (float*)tempmalloc(sizeof(float) * 12 * n);
  float* colours = (float*)tempmalloc(sizeof(float) * 16 * n);
  float* texcoords = (float*)tempmalloc(sizeof(float) * 8 * n);
  build_particle_quads(particles, chosen, n, style, vertices, colours, texcoords);
  const unsigned int* indices = sequence_indices(4 * n);

  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  disable_client_arrays();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, 0, colours);
  gl_active_texture_arb(GL_TEXTURE0_ARB);
  gl_client_active_texture_arb(GL_TEXTURE0_ARB);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, texcoords);
  TimingScope scope;
  open_timing_scope(&scope, "glDrawElements");
  glDrawElements(GL_QUADS, 4 * n, GL_UNSIGNED_INT, indices);
  close_timing_scope();
  glPopClientAttrib();

  stats_pc += 2 * n;
  stats_vc += 4 * n;
  tmpfree(mark);
}

void draw_particles(Texture* texture, const float* positions, const float* normals, const float* rotations,
                    const float* sizes, const float* colours, int count, const Camera* camera, float size,
                    float colour_scale, int particle_flags, RenderFlags flags) {
  if (!depth_keys_fit(count)) return;
  if (count < 0) count = 0;
  ParticleArrays particles = {positions, normals, rotations, sizes, colours, count};
  void* mark = tempmalloc(0);
  int* chosen = (int*)tempmalloc(sizeof(int) * count);
  float modelview[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  SpriteStyle style;
  sprite_axes(modelview, &style.right, &style.up);
  style.size = size;
  style.colour_scale = colour_scale;
  style.flags = particle_flags;
  int n = choose_particles(&particles, camera, particle_flags, chosen);

  push_gl_state();
  apply_render_flags(flags | RF_NOCULL);
  glDisable(GL_LIGHTING);
  bind_texture(texture, flags);
  for (int first = 0; first < n; first += PARTICLE_BATCH) {
    int batch = n - first < PARTICLE_BATCH ? n - first : PARTICLE_BATCH;
    draw_particle_quads(&particles, chosen + first, batch, &style);
  }
  pop_gl_state();
  tmpfree(mark);
}
