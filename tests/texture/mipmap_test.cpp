// The two mipmap builders on the real driver: which levels they upload, the filtered chain's
// border behaviour in linear light, the box chain's unfiltered tail, and the scratch pool.
#include "support/texture_gl_fixture.h"

#include "core/scratch_pool.h"
#include "gl/pipeline.h"
#include "gl/texture.h"
#include "support/error_recorder.h"
#include "texture/texture_create.h"

namespace {

GLuint fresh_texture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  bind_unit_texture(current_state().saved.active_unit, 1, name);
  return name;
}

std::vector<unsigned char> flat(int width, int height, unsigned char value) {
  return std::vector<unsigned char>(static_cast<size_t>(width) * height * 4, value);
}

TEST_P(TextureGlTest, FilteredChainUploadsEveryLevelDownToOneTexel) {
  struct Case {
    int width;
    int height;
    std::vector<LevelSize> levels;
  } cases[] = {
      {256, 256, {{256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
      {256, 64, {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
      {1, 1, {{1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    fresh_texture();
    std::vector<unsigned char> pixels = flat(c.width, c.height, 77);
    build_filtered_mipmaps(c.width, c.height, pixels.data());
    EXPECT_EQ(defined_levels(), c.levels);
    EXPECT_EQ(scratch_in_use(), 0u);
  }
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_P(TextureGlTest, OneTexelKeepsItsValueInLevelOne) {
  fresh_texture();
  unsigned char texel[4] = {0, 1, 200, 255};
  build_filtered_mipmaps(1, 1, texel);
  std::vector<unsigned char> level = read_level(1);
  EXPECT_EQ(level, std::vector<unsigned char>({0, 1, 200, 255}));
}

// Rows outside the image count as 0, so the four texels next to each border differ from the
// interior; the negative lobes of the kernel overshoot one texel further in.
TEST_P(TextureGlTest, FilteredChainFadesAndRingsAtTheBorders) {
  fresh_texture();
  std::vector<unsigned char> column = flat(1, 16, 200);
  build_filtered_mipmaps(1, 16, column.data());
  std::vector<unsigned char> level = read_level(1);
  ASSERT_EQ(level.size(), 8u * 4);
  const int expected[8] = {191, 204, 199, 200, 200, 199, 204, 191};
  for (int y = 0; y < 8; y++) {
    SCOPED_TRACE(y);
    for (int c = 0; c < 3; c++) EXPECT_EQ(level[y * 4 + c], expected[y]);
  }
  // Alpha is filtered as it is, without the square: the border dips further.
  EXPECT_LT(level[3], 191);
  EXPECT_EQ(level[3 * 4 + 3], 200);
  EXPECT_EQ(level[4 * 4 + 3], 200);
}

TEST_P(TextureGlTest, FilteredChainAveragesLightNotCodes) {
  // Black and white columns average to sqrt(0.5) in linear light, not to 128.
  fresh_texture();
  std::vector<unsigned char> stripes(64 * 64 * 4);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++)
      for (int c = 0; c < 4; c++) stripes[(y * 64 + x) * 4 + c] = (x & 1) ? 255 : 0;
  build_filtered_mipmaps(64, 64, stripes.data());
  std::vector<unsigned char> level = read_level(1);
  const unsigned char* centre = level.data() + (16 * 32 + 16) * 4;
  EXPECT_NEAR(centre[0], 180, 1);
  EXPECT_NEAR(centre[3], 127, 1);
}

TEST_P(TextureGlTest, BoxChainOfAnUpdatedTexture) {
  Texture* t = create_filled_texture(128, 32, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
  std::vector<unsigned char> pixels(128 * 32 * 4);
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<unsigned char>(i / 4 % 128 * 2);
  update_texture_pixels(t, pixels.data());
  EXPECT_EQ(defined_levels(), std::vector<LevelSize>({{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1},
                                                      {2, 1}, {1, 1}}));
  // Texels 2q and 2q + 1 of every row hold 4q and 4q + 2: their 2x2 square gives (16q + 4 + 2) / 4 = 4q + 1.
  std::vector<unsigned char> level1 = read_level(1);
  EXPECT_EQ(level1[0], 1);
  EXPECT_EQ(level1[5 * 4], 21);
  // The 2 x 1 and 1 x 1 levels are the front of the 4 x 1 block as it was, not averaged further.
  std::vector<unsigned char> level5 = read_level(5);
  std::vector<unsigned char> level6 = read_level(6);
  std::vector<unsigned char> level7 = read_level(7);
  EXPECT_EQ(std::vector<unsigned char>(level5.begin(), level5.begin() + 8), level6);
  EXPECT_EQ(std::vector<unsigned char>(level5.begin(), level5.begin() + 4), level7);
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_P(TextureGlTest, NoMipmapTextureUpdatesLevelZeroOnly) {
  Texture* t = create_filled_texture(4, 4, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  std::vector<unsigned char> pixels = flat(4, 4, 99);
  update_texture_pixels(t, pixels.data());
  EXPECT_EQ(defined_levels(), std::vector<LevelSize>({{4, 4}}));
  EXPECT_EQ(read_level(0), flat(4, 4, 99));
}

TEST_P(TextureGlTest, GeneratorsFillTheirTexels) {
  Texture* noise = create_noise_texture(16, 16, RF_NOMIPMAP);
  bind_texture_for_upload(noise);
  std::vector<unsigned char> level = read_level(0);
  int distinct = 0;
  for (size_t i = 0; i < level.size(); i += 4) {
    EXPECT_EQ(level[i], level[i + 1]);
    EXPECT_EQ(level[i], level[i + 2]);
    distinct += level[i] != level[0];
  }
  EXPECT_GT(distinct, 200);

  Texture* range = create_range_noise_texture(16, 16, 100, 110, 1, 1, 1, RF_NOMIPMAP);
  bind_texture_for_upload(range);
  level = read_level(0);
  for (size_t i = 0; i < level.size(); i += 4) {
    EXPECT_GE(level[i], 100);
    EXPECT_LT(level[i], 110);
    EXPECT_EQ(level[i + 3], 255);
  }

  Texture* empty = create_empty_texture(8, 8, 1, 1, 1, 0);
  bind_texture_for_upload(empty);
  EXPECT_EQ(read_level(0), flat(8, 8, 0));
  EXPECT_EQ(defined_levels().size(), 4u);

  Texture* volume = create_noise_volume(4, 4, 4, RF_NOMIPMAP);
  bind_unit_texture(current_state().saved.active_unit, 2, volume->name);
  GLint depth = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH, &depth);
  EXPECT_EQ(depth, 4);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(recorded_texts().empty());
}

INSTANTIATE_GL_KINDS(TextureGlTest);

}  // namespace
