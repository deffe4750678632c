// Atlas sprites: frame and row coordinates per sprite, quads with two coordinate sets, and the
// cross-fade bind around the particle renderer's selection and batching.
// Leans on geometry/particles.h, gl/texture.h, texture/texture_create.h and the scratch pool.
#include "geometry/sprite_atlas.h"

#include "core/errors.h"
#include "core/scratch_pool.h"
#include "geometry/depth_sort.h"
#include "gl/gl_state.h"
#include "gl/quad_arrays.h"
#include "gl/texture.h"

#include <cstdlib>

namespace {

// Turns a sprite's phase and variant into two texture cells plus a blend weight, and draws the
// selected particles as quads textured from both cells. draw_sprite_particles selects the
// particles once, binds the atlas texture once, then hands consecutive slices of the selection to
// draw_atlas_quads. Each slice is built in scratch memory by build_atlas_quads, which calls
// atlas_frame per sprite, and is submitted before that memory is released. The blend weight
// travels in vertex alpha, so the vertex colours carry no opacity of their own.
void cell_corners(float u0, float u1, float v0, float v1, float* out) {
  const float corners[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  for (int k = 0; k < 8; k++) out[k] = corners[k];
}

void draw_atlas_quads(const SpriteAtlas* atlas, const ParticleArrays* particles, const float* phases,
                      const int* variants, const int* chosen, int n, const SpriteStyle* style) {
  // Each batch releases its own arrays through this mark, so scratch use is bounded by one batch
  // rather than by the whole selection.
  void* mark = tempmalloc(0);
  float* vertices = (float*)tempmalloc(sizeof(float) * 12 * n);
  float* colours = (float*)tempmalloc(sizeof(float) * 16 * n);
  float* set0 = (float*)tempmalloc(sizeof(float) * 8 * n);
  float* set1 = (float*)tempmalloc(sizeof(float) * 8 * n);
  build_atlas_quads(atlas, particles, phases, variants, chosen, n, style, vertices, colours, set0, set1);
  draw_quad_arrays_dual(vertices, set0, set1, colours, 4 * n);
  count_sprites(n);
  tmpfree(mark);
}

}  // namespace

SpriteAtlas* create_sprite_atlas(const char* colour_path, const char* alpha_path, PixelFilter filter, int frames,
                                 int variants, RenderFlags flags) {
  SpriteAtlas* atlas = (SpriteAtlas*)malloc(sizeof(SpriteAtlas));
  atlas->texture = load_texture(colour_path, alpha_path, filter, 1, 1, 1, flags);
  atlas->frames = frames;
  atlas->variants = variants;
  return atlas;
}

SpriteAtlas* create_sprite_atlas_from_pixels(unsigned char* pixels, int width, int height, int frames,
                                             int variants) {
  SpriteAtlas* atlas = (SpriteAtlas*)malloc(sizeof(SpriteAtlas));
  atlas->texture = create_texture_from_pixels(pixels, width, height, 1, 1, 1, 0);
  atlas->frames = frames;
  atlas->variants = variants;
  return atlas;
}

// Phase and variant must not be negative, because % keeps the sign and would give a cell outside
// the grid; frames and variants must be nonzero. With 8 frames, phase 0.45 gives position 3.6:
// set0 spans u 0.375 to 0.5, set1 spans 0.5 to 0.625, and weight is 0.6.
void atlas_frame(const SpriteAtlas* atlas, float phase, int variant, AtlasFrame* out) {
  int frames = atlas->frames;
  float position = frames * phase;
  int whole = (int)position;
  int frame = whole % frames;
  // The last frame fades into the first, so the animation loops; phase 1 lands on frame 0 with
  // weight 0.
  int next = (frame + 1) % frames;
  int row = variant % atlas->variants;
  float v0 = (float)row / atlas->variants, v1 = (float)(row + 1) / atlas->variants;
  cell_corners((float)frame / frames, (float)(frame + 1) / frames, v0, v1, out->set0);
  cell_corners((float)next / frames, (float)(next + 1) / frames, v0, v1, out->set1);
  out->weight = position - whole;
}

void build_atlas_quads(const SpriteAtlas* atlas, const ParticleArrays* particles, const float* phases,
                       const int* variants, const int* chosen, int n, const SpriteStyle* style, float* vertices,
                       float* colours, float* set0, float* set1) {
  float scale = style->colour_scale;
  for (int j = 0; j < n; j++, vertices += 12, colours += 16, set0 += 8, set1 += 8) {
    // Inputs are indexed by particle i, outputs by position j, so the quads are packed in the
    // order of chosen.
    int i = chosen[j];
    sprite_corners(particles, i, style, vertices);
    AtlasFrame frame;
    atlas_frame(atlas, phases[i], variants[i], &frame);
    for (int k = 0; k < 8; k++) {
      set0[k] = frame.set0[k];
      set1[k] = frame.set1[k];
    }
    // Without particle colours the sprite gets colour_scale in all three channels.
    const float* tint = particles->colours ? particles->colours + 3 * i : nullptr;
    for (int k = 0; k < 4; k++) {
      for (int c = 0; c < 3; c++) colours[4 * k + c] = tint ? scale * tint[c] : scale;
      // All four corners share one alpha, so the blend is uniform across the quad; weight 0.6
      // gives 0.4 for set0's frame.
      colours[4 * k + 3] = 1 - frame.weight;
    }
  }
}

void draw_sprite_particles(const SpriteAtlas* atlas, const float* positions, const float* normals,
                           const float* rotations, const float* sizes, const float* colours, int count,
                           const Camera* camera, const float* phases, const int* variants, float size,
                           float colour_scale, int particle_flags, RenderFlags flags) {
  if (!phases || !variants) fatal_error("give me fadebuf and pnumbuf dipshit!");
  check_depth_keys_fit(count);
  // A negative count becomes 0.
  ParticleArrays particles = {positions, normals, rotations, sizes, colours, count > 0 ? count : 0};
  SpriteStyle style = {{0, 0, 0}, {0, 0, 0}, size, colour_scale, particle_flags};
  void* mark = tempmalloc(0);
  int* chosen;
  int n = begin_sprites(&particles, camera, flags, &style, &chosen);
  bind_texture_crossfade(atlas->texture, flags);
  // An empty selection skips the loop, but the state pop and scratch release still run.
  for (int first = 0; first < n; first += PARTICLE_BATCH)
    draw_atlas_quads(atlas, &particles, phases, variants, chosen + first, sprite_batch(n, first), &style);
  pop_gl_state();
  tmpfree(mark);
}
