// The particle renderer and atlas sprites in a real context, on both quad paths (a software
// rasterizer's indexed draw and a GPU's plain array draw): drawing order seen through overlapping
// opaque sprites, batches and counters, the refusals, and no heap use per call.
// Leans on geometry/particles.h, geometry/sprite_atlas.h, texture creation and the GL fixture.
#include "geometry/particles.h"

#include "core/scratch_pool.h"
#include "geometry/boxes.h"
#include "geometry/depth_sort.h"
#include "geometry/draw_counts.h"
#include "gl/index_sequence.h"
#include "geometry/mesh.h"
#include "geometry/sprite_atlas.h"
#include "geometry_gl_fixture.h"
#include "gl/rasterizer.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "texture/texture_create.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

Texture* sprite_texture = nullptr;
int textures_context = -1;

// On each context kind, through each quad-batch path.
class ParticlesGl : public testing::TestWithParam<KindAndPath> {
 protected:
  void SetUp() override {
    if (!geometry_gl_open(std::get<0>(GetParam()))) GTEST_SKIP() << "no GL context";
    fill_is_dear_override(std::get<1>(GetParam()) ? 0 : 1);
    // Textures are made again on each new context: those of an earlier one are gone with it.
    if (textures_context != gl_test_context_count()) {
      delete sprite_texture;
      delete white_texture;
      sprite_texture = create_filled_texture(4, 4, 255, 255, 255, 255, 1, 1, 1, RF_NOMIPMAP);
      white_texture = create_filled_texture(1, 1, 255, 255, 255, 255, 1, 1, 1, RF_NOMIPMAP);
      textures_context = gl_test_context_count();
    }
    clear_draw_records();
    error_recorder_clear();
    camera = make_camera(1);
    look_from(1);
  }

  void TearDown() override { fill_is_dear_override(-1); }

  void draw(const std::vector<float>& positions, const std::vector<float>& colours, int flags) {
    draw_particles(sprite_texture, positions.data(), nullptr, nullptr, nullptr, colours.data(),
                   (int)positions.size() / 3, &camera, 0.2f, 1.0f, flags, RF_NODEPTHTEST);
  }

  Camera camera;
};

// Three opaque sprites over the middle of the picture, red nearest, blue farthest; the pixel
// shows the one drawn last.
TEST_P(ParticlesGl, DrawingOrderShowsInThePixel) {
  const std::vector<float> positions = {0, 0, 0, 0, 0, 0.5f, 0, 0, 1.5f};
  const std::vector<float> colours = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
  struct OrderCase {
    const char* name;
    int flags;
    int r, g, b;
  };
  const OrderCase cases[] = {
      {"default: reverse array order, particle 0 last", 0, 255, 0, 0},
      {"sort: farthest first, nearest last", PF_SORT, 255, 0, 0},
      {"reverse: nearest first, farthest last", PF_REVERSE, 0, 0, 255},
      {"keep all: reverse array order", PF_KEEPALL, 255, 0, 0},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    look_from(1);
    draw(positions, colours, c.flags);
    expect_rgb(probe(0.5f, 0.5f), c.r, c.g, c.b);
  }
  // Laid out the other way round, the sorted drawing differs from the plain one.
  const std::vector<float> reversed = {0, 0, 1.5f, 0, 0, 0.5f, 0, 0, 0};
  const std::vector<float> reversed_colours = {0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1};
  look_from(1);
  draw(reversed, reversed_colours, 0);
  expect_rgb(probe(0.5f, 0.5f), 0, 0, 255);
  look_from(1);
  draw(reversed, reversed_colours, PF_SORT);
  expect_rgb(probe(0.5f, 0.5f), 255, 0, 0);
}

TEST_P(ParticlesGl, BatchesOf1024AndTheCounters) {
  std::vector<float> positions, colours;
  for (int i = 0; i < 2500; i++) {
    positions.insert(positions.end(), {0.001f * (i % 50), 0.001f * (i / 50), 0.5f});
    colours.insert(colours.end(), {1, 1, 1, 1});
  }
  int pc = frame_stats().stats_pc, vc = frame_stats().stats_vc;
  draw(positions, colours, PF_SORT);
  // Batches of 1024 sprites on either path, each quad sent as two triangles.
  EXPECT_EQ(drawn_counts, (std::vector<int>{6 * 1024, 6 * 1024, 6 * 452}));
  EXPECT_EQ(frame_stats().stats_pc - pc, 5000);
  EXPECT_EQ(frame_stats().stats_vc - vc, 10000);
  EXPECT_EQ(scratch_in_use(), 0u);
  if (!std::get<1>(GetParam())) {
    EXPECT_GE(sequence_capacity(), 4096);
  }
}

TEST_P(ParticlesGl, NoHeapAllocationOnceTheIndexListHasGrown) {
  std::vector<float> positions, colours;
  for (int i = 0; i < 3000; i++) {
    positions.insert(positions.end(), {0.001f * (i % 60), 0.001f * (i / 60), 0.3f + 0.0001f * i});
    colours.insert(colours.end(), {1, 0.5f, 0.25f, 1});
  }
  draw(positions, colours, PF_SORT | PF_ROTATE);
  for (int flags : {0, PF_SORT, PF_REVERSE | PF_ROTATE, PF_KEEPALL}) {
    heap_allocations = 0;
    draw(positions, colours, flags);
    EXPECT_EQ(heap_allocations, 0) << "flags " << flags;
  }
  const float centres[6] = {0, 0, 0, 1, 1, 1};
  heap_allocations = 0;
  draw_boxes(centres, centres, 2);
  EXPECT_EQ(heap_allocations, 0);
  free(vector_colors(centres, 2));
  EXPECT_EQ(heap_allocations, 1) << "the counter sees the engine's allocations";
}

TEST_P(ParticlesGl, MoreParticlesThanKeysAreFatal) {
  std::vector<float> positions(3 * (DEPTH_KEY_CAPACITY + 1), 0.5f);
  std::vector<float> colours(4 * (DEPTH_KEY_CAPACITY + 1), 1.0f);
  for (int flags : {0, PF_SORT}) {
    SCOPED_TRACE(testing::Message() << "flags " << flags);
    EXPECT_FATAL(draw(positions, colours, flags), "dumbass");
  }
}

// A two-frame atlas: frame 0 red, frame 1 green.
SpriteAtlas* red_green_atlas() {
  // Made again on each new context, as the fixture's textures are.
  static SpriteAtlas* atlas = nullptr;
  static int atlas_context = -1;
  if (atlas && atlas_context == gl_test_context_count()) return atlas;
  if (atlas) {
    delete atlas->texture;
    free(atlas);
  }
  atlas_context = gl_test_context_count();
  static unsigned char pixels[4 * 4 * 4];
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 4; x++) {
      unsigned char* p = pixels + 4 * (4 * y + x);
      p[0] = x < 2 ? 255 : 0;
      p[1] = x < 2 ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  }
  atlas = create_sprite_atlas_from_pixels(pixels, 4, 4, 2, 1);
  return atlas;
}

TEST_P(ParticlesGl, AtlasSpritesShowTheirFrame) {
  SpriteAtlas* atlas = red_green_atlas();
  const float position[3] = {0, 0, 0.5f}, white[3] = {1, 1, 1};
  const int variant[1] = {0};
  struct FrameCase {
    float phase;
    int r, g;
  };
  for (FrameCase c : {FrameCase{0.0f, 255, 0}, FrameCase{0.5f, 0, 255}, FrameCase{0.25f, 128, 128}}) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase);
    look_from(1);
    int pc = frame_stats().stats_pc;
    draw_sprite_particles(atlas, position, nullptr, nullptr, nullptr, white, 1, &camera, &c.phase, variant, 0.05f,
                          1.0f, 0, RF_NODEPTHTEST | RF_NEAREST);
    EXPECT_EQ(frame_stats().stats_pc - pc, 2);
    expect_rgb(probe(0.5f, 0.5f), c.r, c.g, 0);
  }
}

TEST_P(ParticlesGl, AtlasSpritesNeedPhasesAndVariants) {
  SpriteAtlas* atlas = red_green_atlas();
  const float position[3] = {0, 0, 0.5f}, phase[1] = {0};
  const int variant[1] = {0};
  EXPECT_FATAL(draw_sprite_particles(atlas, position, nullptr, nullptr, nullptr, nullptr, 1, &camera, nullptr, variant,
                                     0.2f, 1, 0, 0),
               "give me fadebuf and pnumbuf dipshit!");
  EXPECT_FATAL(draw_sprite_particles(atlas, position, nullptr, nullptr, nullptr, nullptr, 1, &camera, phase, nullptr,
                                     0.2f, 1, 0, 0),
               "give me fadebuf and pnumbuf dipshit!");
  EXPECT_TRUE(drawn_counts.empty());
}

INSTANTIATE_KINDS_AND_PATHS(ParticlesGl);

}  // namespace
