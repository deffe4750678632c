// load_texture on JPEG files the test writes: padding to powers of two with its
// scales, alpha images, pixel filters, and the messages for missing, corrupt and grey-scale files.
#include "support/jpeg_fixture.h"
#include "support/texture_gl_fixture.h"

#include "gl/texture.h"
#include "support/error_recorder.h"
#include "support/temp_dir.h"
#include "texture/texture_create.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// Writes small JPEG files into a temporary directory, loads them with load_texture and reads the
// resulting levels back from GL. The inherited set-up opens the context and installs the error
// recorder, while the directory belongs to the fixture object, so its files vanish with the test.
// The read-back helpers look at whatever texture is bound on the 2D target, so a test binds the
// loaded texture before it calls them. Failure cases compare the reported message instead of a
// texture.
struct TextureLoadTest : TextureGlTest {
  TempDir dir;
  std::string path(const char* name) const { return dir.file(name); }
};

const unsigned char* texel(const std::vector<unsigned char>& level, int width, int x, int y) {
  // Levels are tightly packed rows of four bytes a texel, so width must be that of the padded
  // level, not of the image: in a 512 wide level, texel (299, 199) starts at byte (199 * 512 +
  // 299) * 4.
  return level.data() + (static_cast<size_t>(y) * width + x) * 4;
}

void expect_texel(const unsigned char* got, int r, int g, int b, int a, int tolerance) {
  EXPECT_NEAR(got[0], r, tolerance);
  EXPECT_NEAR(got[1], g, tolerance);
  EXPECT_NEAR(got[2], b, tolerance);
  EXPECT_NEAR(got[3], a, tolerance);
}

TEST_P(TextureLoadTest, ImageIsPaddedWithOpaqueWhiteToPowersOfTwo) {
  ASSERT_TRUE(write_jpeg(path("colour.jpg"), flat_rgb(300, 200, 40, 120, 200), 300, 200, 3));
  Texture* t = load_texture(path("colour.jpg").c_str(), nullptr, nullptr, 1.0f, 2.0f, 3.0f, RF_NOMIPMAP | RF_ADD);
  // Fatal on purpose: the lines below dereference the pointer, so the test has to stop here if
  // loading gave null.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 512);
  EXPECT_EQ(t->height, 256);
  // The scale is the share of the padded texture that the image covers, times the caller's factor:
  // 300 / 512 * 1 across, and 200 / 256 * 2 = 1.5625 down.
  EXPECT_FLOAT_EQ(t->scale_s, 300.0f / 512.0f);
  EXPECT_FLOAT_EQ(t->scale_t, 200.0f / 256.0f * 2.0f);
  EXPECT_FLOAT_EQ(t->scale_r, 3.0f);
  // RF_ADD was passed in as well but is expected to be absent from the stored flags.
  EXPECT_EQ(t->flags, RF_NOMIPMAP);
  bind_texture_for_upload(t);
  EXPECT_EQ(defined_levels(), std::vector<LevelSize>({{512, 256}}));
  std::vector<unsigned char> level = read_level(0);
  // JPEG is lossy, so image texels may be off by 2; (0, 0) and (299, 199) are the opposite corners
  // of the image area.
  expect_texel(texel(level, 512, 0, 0), 40, 120, 200, 255, 2);
  expect_texel(texel(level, 512, 299, 199), 40, 120, 200, 255, 2);
  // These points probe just outside the image, (300, 0) to its right and (0, 200) below it, and
  // the far edges of the padded area. Padding never went through JPEG, hence the tolerance of 0.
  for (auto [x, y] : {std::pair{300, 0}, {511, 100}, {0, 200}, {299, 255}, {511, 255}}) {
    SCOPED_TRACE(testing::Message() << "padding texel " << x << "," << y);
    expect_texel(texel(level, 512, x, y), 255, 255, 255, 255, 0);
  }
  EXPECT_TRUE(recorded_texts().empty());
}

TEST_P(TextureLoadTest, WithoutNoMipmapGluBuildsTheWholeChain) {
  ASSERT_TRUE(write_jpeg(path("colour.jpg"), flat_rgb(40, 24, 10, 20, 30), 40, 24, 3));
  Texture* t = load_texture(path("colour.jpg").c_str(), nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
  ASSERT_NE(t, nullptr);
  bind_texture_for_upload(t);
  // 40x24 is padded to 64x32 first, then both sides halve per level; the height stays at 1 once it
  // gets there, so 2x1 is followed by 1x1.
  EXPECT_EQ(defined_levels(),
            std::vector<LevelSize>({{64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}));
}

TEST_P(TextureLoadTest, AlphaImageAloneGivesWhiteWithItsRedAsAlpha) {
  // Green and blue are 255 everywhere and red is 0 in the left half, so an alpha taken from
  // another channel or from brightness would not come out as 0 there.
  std::vector<unsigned char> alpha = flat_rgb(16, 8, 0, 255, 255);
  for (int y = 0; y < 8; y++)
    for (int x = 8; x < 16; x++) alpha[(y * 16 + x) * 3] = 255;
  ASSERT_TRUE(write_jpeg(path("alpha.jpg"), alpha, 16, 8, 3));
  Texture* t = load_texture(nullptr, path("alpha.jpg").c_str(), nullptr, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP);
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->scale_s, 1.0f);
  bind_texture_for_upload(t);
  std::vector<unsigned char> level = read_level(0);
  // Columns 1 and 14 lie well inside their halves, away from the edge at x = 8 where compression
  // could blur the step.
  expect_texel(texel(level, 16, 1, 3), 255, 255, 255, 0, 3);
  expect_texel(texel(level, 16, 14, 3), 255, 255, 255, 255, 3);
}

TEST_P(TextureLoadTest, ColourAndAlphaImagesMeetInOneTexel) {
  ASSERT_TRUE(write_jpeg(path("colour.jpg"), flat_rgb(8, 8, 200, 100, 50), 8, 8, 3));
  ASSERT_TRUE(write_jpeg(path("alpha.jpg"), flat_rgb(8, 8, 128, 0, 0), 8, 8, 3));
  Texture* t = load_texture(path("colour.jpg").c_str(), path("alpha.jpg").c_str(), nullptr, 1, 1, 1, RF_NOMIPMAP);
  ASSERT_NE(t, nullptr);
  bind_texture_for_upload(t);
  // With no colour image the red went into alpha over white; here the colour file supplies the
  // first three bytes and the alpha file's red, 128, the fourth.
  expect_texel(read_level(0).data(), 200, 100, 50, 128, 3);
}

// A filter takes one packed 32-bit pixel and returns its replacement. This one must leave the
// texture as if no filter had been given.
uint32_t identity(uint32_t pixel) { return pixel; }
uint32_t zero(uint32_t) { return 0; }
// Swaps red and blue: shows the packing order R, G, B, A from the low byte up.
uint32_t swap_red_blue(uint32_t p) { return (p & 0xFF00FF00u) | (p & 0xFF) << 16 | (p >> 16 & 0xFF); }

TEST_P(TextureLoadTest, PixelFiltersSeeAndReplaceEveryImageTexel) {
  ASSERT_TRUE(write_jpeg(path("colour.jpg"), flat_rgb(6, 3, 250, 130, 10), 6, 3, 3));
  const char* colour = nullptr;
  // The string has to outlive the four loads, because colour points into its buffer; c_str() on
  // the temporary that path() returns would dangle after the statement.
  std::string colour_path = path("colour.jpg");
  colour = colour_path.c_str();
  Texture* plain = load_texture(colour, nullptr, nullptr, 1, 1, 1, RF_NOMIPMAP);
  Texture* same = load_texture(colour, nullptr, identity, 1, 1, 1, RF_NOMIPMAP);
  Texture* cleared = load_texture(colour, nullptr, zero, 1, 1, 1, RF_NOMIPMAP);
  Texture* swapped = load_texture(colour, nullptr, swap_red_blue, 1, 1, 1, RF_NOMIPMAP);
  bind_texture_for_upload(plain);
  // The unfiltered load serves as the reference, so the comparisons below can be exact: both sides
  // went through the same JPEG loss.
  std::vector<unsigned char> plain_level = read_level(0);
  bind_texture_for_upload(same);
  EXPECT_EQ(read_level(0), plain_level);
  bind_texture_for_upload(cleared);
  std::vector<unsigned char> level = read_level(0);
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 8; x++) {
      // The 6x3 image sits in an 8x4 texture. Texel (5, 2) is image and was zeroed, alpha
      // included; (6, 0) and (0, 3) are padding and stay 255, so the filter's result does not
      // reach them.
      int v = x < 6 && y < 3 ? 0 : 255;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      expect_texel(texel(level, 8, x, y), v, v, v, v, 0);
    }
  }
  bind_texture_for_upload(swapped);
  level = read_level(0);
  EXPECT_EQ(level[0], plain_level[2]);
  EXPECT_EQ(level[2], plain_level[0]);
}

TEST_P(TextureLoadTest, UnreadableFilesGiveTheirMessages) {
  // The text starts with "no", bytes 0x6e 0x6f, which the expected message quotes.
  ASSERT_TRUE(write_file(path("corrupt.jpg"), "not a picture at all"));
  std::vector<unsigned char> grey(32 * 16, 90);
  ASSERT_TRUE(write_jpeg(path("grey.jpg"), grey, 32, 16, 1));
  std::vector<unsigned char> cmyk(32 * 16 * 4, 90);
  ASSERT_TRUE(write_jpeg(path("cmyk.jpg"), cmyk, 32, 16, 4));
  // One pixel wide, just under the minimum of 2, while the height of 16 is acceptable.
  ASSERT_TRUE(write_jpeg(path("line.jpg"), flat_rgb(1, 16, 1, 2, 3), 1, 16, 3));
  ASSERT_TRUE(write_jpeg(path("a.jpg"), flat_rgb(8, 8, 1, 2, 3), 8, 8, 3));
  ASSERT_TRUE(write_jpeg(path("b.jpg"), flat_rgb(8, 4, 1, 2, 3), 8, 4, 3));
  // An empty colour or alpha path is turned into a null argument below, meaning that the image is
  // not given.
  struct Case {
    std::string colour;
    std::string alpha;
    std::string message;
  } cases[] = {
      {path("corrupt.jpg"), "", path("corrupt.jpg") + ": Not a JPEG file: starts with 0x6e 0x6f"},
      {path("grey.jpg"), "",
       path("grey.jpg") + ": grey-scale or CMYK JPEG (1 components); only colour images (3 components) can be read"},
      {"", path("cmyk.jpg"),
       path("cmyk.jpg") + ": grey-scale or CMYK JPEG (4 components); only colour images (3 components) can be read"},
      {path("line.jpg"), "", path("line.jpg") + ": 1x16 pixels; a texture image needs 2 to 65536 pixels on each side"},
      {path("a.jpg"), path("b.jpg"),
       path("b.jpg") + ": the alpha image is 8x4 pixels, the colour image " + path("a.jpg") + " is 8x8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FATAL(load_texture(c.colour.empty() ? nullptr : c.colour.c_str(),
                              c.alpha.empty() ? nullptr : c.alpha.c_str(), nullptr, 1, 1, 1, 0),
                 c.message);
  }
}

TEST_P(TextureLoadTest, MissingFileAndNoFileAtAll) {
  EXPECT_FATAL(
      {
        if (chdir(dir.path.c_str()) != 0) _exit(3);
        load_texture("data/iris3.jpg", nullptr, nullptr, 1, 1, 1, 0);
      },
      "error opening file: data/iris3.jpg (No such file or directory)");
  // With neither a colour nor an alpha path there is nothing to load, which is an error of its
  // own.
  EXPECT_FATAL(load_texture(nullptr, nullptr, nullptr, 1, 1, 1, 0), "stoopid");
}

INSTANTIATE_GL_KINDS(TextureLoadTest);

}  // namespace
