// The particle renderer's CPU side: which particles are chosen and in which order for each flag
// set, the sprite corners and rotation steps, and where atlas sprites sample their atlas.
// Leans on geometry/particles.h, geometry/sprite_atlas.h and geometry/sprite_tables.h.
#include "geometry/particles.h"

#include "core/math.h"
#include "geometry/sprite_atlas.h"
#include "geometry/sprite_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Eye at (0, 0, -1) looking at the origin: a particle's key is its z + 1.
Camera test_camera() {
  // The empty braces zero every field first, so whatever is not set below is zero and not left
  // indeterminate. With these two points the view direction is (0, 0, 1), and x and y drop out of
  // a particle's key.
  Camera camera = {};
  camera.eye = {0, 0, -1};
  camera.center = {0, 0, 0};
  return camera;
}

// Runs choose_particles on a bare position list and returns the chosen indices in drawing order.
// normals may be null as long as flags lacks PF_FACING, which is how the ordering tests call it.
std::vector<int> chosen_order(const std::vector<float>& positions, const float* normals, int flags) {
  ParticleArrays particles = {positions.data(), normals, nullptr, nullptr, nullptr, (int)positions.size() / 3};
  // Room for every particle, since PF_KEEPALL can choose them all. The call returns how many it
  // wrote, and the list is then cut to that length so that it compares equal to a literal list.
  std::vector<int> chosen(particles.count);
  Camera camera = test_camera();
  int n = choose_particles(&particles, &camera, flags, chosen.data());
  chosen.resize(n);
  return chosen;
}

struct OrderCase {
  const char* name;
  int flags;
  std::vector<int> order;
};

// Keys: particle 0 at 2, 1 at 0 (on the eye plane), 2 at 4, 3 at -1 (behind the eye), 4 at 3.
TEST(ParticleChoice, OrderAndSelectionForEachMode) {
  // Three floats a particle: the z values 1, -1, 3, -2 and 2 give the keys 2, 0, 4, -1 and 3. The
  // small x and y offsets are there without changing a key.
  const std::vector<float> positions = {0, 0, 1, 0.1f, 0, -1, 0, 0.2f, 3, 0, 0, -2, 0.3f, 0, 2};
  // The default walk goes 4, 3, 2, 1, 0 and drops 3 and 1 for their keys of -1 and 0, leaving 4,
  // 2, 0. PF_REVERSE keeps those two even without PF_KEEPALL.
  const OrderCase cases[] = {
      {"default: reverse array order, key <= 0 skipped", 0, {4, 2, 0}},
      {"keep all: reverse array order", PF_KEEPALL, {4, 3, 2, 1, 0}},
      {"sort: farthest first", PF_SORT, {2, 4, 0}},
      {"sort and keep all", PF_SORT | PF_KEEPALL, {2, 4, 0, 1, 3}},
      {"reverse: nearest first, behind the eye kept", PF_REVERSE, {3, 1, 0, 4, 2}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chosen_order(positions, nullptr, c.flags), c.order);
  }
}

TEST(ParticleChoice, SortedTiesKeepArrayOrderAndComeOutReversed) {
  // All three have z = 1 and so key 2; only x tells them apart. A stable ascending sort leaves 0,
  // 1, 2, and reading it from the far end gives 2, 1, 0.
  const std::vector<float> positions = {0, 0, 1, 1, 0, 1, 2, 0, 1};
  EXPECT_EQ(chosen_order(positions, nullptr, PF_SORT), (std::vector<int>{2, 1, 0}));
}

// The eye looks along +z; a normal facing the viewer points back towards -z.
TEST(ParticleChoice, FacingKeepsParticlesTurnedTowardsTheEyeInFront) {
  // Particles 0, 1 and 2 share one position, so only their normals can separate them. Particle 3
  // has key -2, and its normal does point at the eye, so being behind is what the case is about.
  const std::vector<float> positions = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, -3, 0, 0, 2};
  const float normals[] = {0, 0, -1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0.2f, -0.98f};
  // 0 faces the eye, 1 faces away, 2 is edge-on (dot 0 <= 0.25), 3 is behind the eye, 4 faces it.
  EXPECT_EQ(chosen_order(positions, normals, PF_FACING), (std::vector<int>{4, 2, 0}));
  // The keys of the survivors are 3 for particle 4 and 2 for both 2 and 0. The tie comes out
  // reversed, so the sorted list happens to equal the unsorted one.
  EXPECT_EQ(chosen_order(positions, normals, PF_FACING | PF_SORT), (std::vector<int>{4, 2, 0}));
}

SpriteStyle upright_style(int flags) {
  SpriteStyle style = {{1, 0, 0}, {0, 1, 0}, 1.0f, 1.0f, flags};
  return style;
}

TEST(SpriteCorners, UnrotatedSpriteIsUprightWithCornersAtTheSize) {
  const float position[3] = {1, 2, 3};
  const float size_factor[1] = {2};
  ParticleArrays particles = {position, nullptr, nullptr, size_factor, nullptr, 1};
  SpriteStyle style = upright_style(0);
  style.size = 0.5f;
  float corners[12];
  sprite_corners(&particles, 0, &style, corners);
  // Size 0.5 times factor 2 puts each corner at distance 1 from the centre, so it lies sqrt(0.5),
  // about 0.707, away along each axis. The order is top left, top right, bottom right, bottom
  // left.
  const float h = std::sqrt(0.5f);
  const float expected[12] = {1 - h, 2 + h, 3, 1 + h, 2 + h, 3, 1 + h, 2 - h, 3, 1 - h, 2 - h, 3};
  for (int k = 0; k < 12; k++) EXPECT_NEAR(corners[k], expected[k], 1e-6) << k;
}

TEST(SpriteCorners, RotationOneIsStep1023) {
  const float position[3] = {0, 0, 0};
  const float rotations[2] = {1.0f, 0.0f};
  ParticleArrays particles = {position, nullptr, rotations, nullptr, nullptr, 1};
  SpriteStyle style = upright_style(PF_ROTATE);
  float full[12], none[12];
  sprite_corners(&particles, 0, &style, full);
  // Moving the pointer by one makes the same particle 0 read the second entry, 0.0, so the two
  // results differ in rotation alone.
  particles.rotations = rotations + 1;
  sprite_corners(&particles, 0, &style, none);
  const SpriteTables* tables = sprite_tables();
  EXPECT_FLOAT_EQ(full[0], tables->sine[1023]);
  EXPECT_FLOAT_EQ(full[1], tables->cosine[1023]);
  EXPECT_NE(full[0], none[0]) << "a full turn does not wrap back to step 0";
}

TEST(SpriteCorners, FixedRandomAngleStaysTheSameAcrossFrames) {
  // More than 1024 particles, so that the index wraps within one run, and all at the origin, so
  // that corners can differ by angle alone. With rotations null, PF_ROTATE takes the angle from
  // the particle's index.
  std::vector<float> positions(3 * 2000, 0.0f);
  ParticleArrays particles = {positions.data(), nullptr, nullptr, nullptr, nullptr, 2000};
  SpriteStyle style = upright_style(PF_ROTATE);
  std::vector<float> first(12 * 2000), second(12 * 2000);
  rand_seed = 12345;
  for (int i = 0; i < 2000; i++) sprite_corners(&particles, i, &style, &first[12 * i]);
  rand_seed = 777;  // another frame, another scene seed
  for (int i = 0; i < 20; i++) rand15();
  for (int i = 0; i < 2000; i++) sprite_corners(&particles, i, &style, &second[12 * i]);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::vector<float>(first.begin(), first.begin() + 12),
            std::vector<float>(first.begin() + 12 * 1024, first.begin() + 12 * 1025))
      << "the angle depends on the index modulo 1024";
}

TEST(SpriteTables, BuildingThemLeavesTheSharedGeneratorAlone) {
  rand_seed = 4242;
  sprite_tables();
  EXPECT_EQ(rand_seed, 4242u);
}

TEST(ParticleQuads, ColoursScaleAndEveryCornerHasItsTextureSquare) {
  const float positions[6] = {0, 0, 0, 1, 1, 1};
  const float colours[8] = {1, 0.5f, 0.25f, 1, 0, 1, 0, 0.5f};
  ParticleArrays particles = {positions, nullptr, nullptr, nullptr, colours, 2};
  SpriteStyle style = upright_style(0);
  style.colour_scale = 0.5f;
  // Quads follow this list and not the array: particle 1 fills colours 0 to 15 and particle 0
  // fills 16 to 31. Alpha is scaled as well, 1 * 0.5 = 0.5.
  const int chosen[2] = {1, 0};
  float vertices[24], quad_colours[32];
  build_particle_quads(&particles, chosen, 2, &style, vertices, quad_colours);
  for (int k = 0; k < 4; k++) {
    EXPECT_FLOAT_EQ(quad_colours[4 * k + 1], 0.5f) << "particle 1 drawn first";
    EXPECT_FLOAT_EQ(quad_colours[16 + 4 * k], 0.5f);
    EXPECT_FLOAT_EQ(quad_colours[16 + 4 * k + 3], 0.5f);
  }
  const float square[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  const float* texcoords = sprite_texcoords();
  for (int k = 0; k < 8 * PARTICLE_BATCH; k++) ASSERT_EQ(texcoords[k], square[k % 8]) << k;
}

struct FrameCase {
  float phase;
  int variant;
  float u0, u1, next_u0, next_u1, v0, v1, weight;
};

TEST(AtlasFrame, ColumnsRowsAndWeightForPhaseAndVariant) {
  SpriteAtlas atlas = {nullptr, 4, 2};
  // The column is the whole part of phase * 4 and the weight its fraction: 0.3 gives 1.2, so
  // column 1 (u 0.25 to 0.5) and weight 0.2. The row is the variant modulo 2, so variant 3 samples
  // row 1.
  const FrameCase cases[] = {
      {0.3f, 3, 0.25f, 0.5f, 0.5f, 0.75f, 0.5f, 1.0f, 0.2f},
      {0.9f, 0, 0.75f, 1.0f, 0.0f, 0.25f, 0.0f, 0.5f, 0.6f},  // the last frame fades into the first
      {0.0f, 2, 0.0f, 0.25f, 0.25f, 0.5f, 0.0f, 0.5f, 0.0f},
      {1.0f, 1, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f},  // a whole turn is frame 0 again
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " variant " << c.variant);
    AtlasFrame frame;
    atlas_frame(&atlas, c.phase, c.variant, &frame);
    const float set0[8] = {c.u0, c.v0, c.u1, c.v0, c.u1, c.v1, c.u0, c.v1};
    const float set1[8] = {c.next_u0, c.v0, c.next_u1, c.v0, c.next_u1, c.v1, c.next_u0, c.v1};
    for (int k = 0; k < 8; k++) {
      EXPECT_FLOAT_EQ(frame.set0[k], set0[k]) << k;
      EXPECT_FLOAT_EQ(frame.set1[k], set1[k]) << k;
    }
    EXPECT_NEAR(frame.weight, c.weight, 1e-6);
  }
}

TEST(AtlasFrame, QuadColoursCarryRgbAndTheFadeInAlpha) {
  SpriteAtlas atlas = {nullptr, 4, 1};
  const float position[3] = {0, 0, 0}, rgb[3] = {1, 0.5f, 0}, phase[1] = {0.3f};
  const int variant[1] = {0}, chosen[1] = {0};
  // Here the colour array holds three floats a particle, where build_particle_quads reads four.
  // Alpha comes from the phase instead: 0.3 * 4 = 1.2 leaves weight 0.2 and alpha 0.8, which
  // colour_scale does not touch.
  ParticleArrays particles = {position, nullptr, nullptr, nullptr, rgb, 1};
  SpriteStyle style = upright_style(0);
  style.colour_scale = 0.5f;
  float vertices[12], colours[16], set0[8], set1[8];
  build_atlas_quads(&atlas, &particles, phase, variant, chosen, 1, &style, vertices, colours, set0, set1);
  for (int k = 0; k < 4; k++) {
    EXPECT_FLOAT_EQ(colours[4 * k], 0.5f);
    EXPECT_FLOAT_EQ(colours[4 * k + 1], 0.25f);
    EXPECT_FLOAT_EQ(colours[4 * k + 2], 0.0f);
    EXPECT_NEAR(colours[4 * k + 3], 0.8f, 1e-6);
  }
}

}  // namespace
