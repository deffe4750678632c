// The picture generators run into a temporary directory: their JPEGs load as the show's textures, the
// files equal the committed ones, sprite borders and card backgrounds are black, the iris wraps.
// Leans on the engine's texture loading under a real GL context and on the dialog banner's BMP layout.
#include "generator_run.h"

#include "gl/texture.h"
#include "image/jpeg_decode.h"
#include "render/loading_bar.h"
#include "support/error_recorder.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "texture/texture_create.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Picture {
    const char* name;
    int width;
    int height;
    // Height of the uploaded texture, the divisor for the expected scale_t: the picture fills
    // height / texture_height of it, 512 / 512 = 1 for a card.
    int texture_height;
};

const Picture PICTURES[] = {
    // Cards are power-of-two sized, so no padding texel can reach the screen past their edges.
    {"vorx1.jpg", 1024, 512, 512},    {"umbra1.jpg", 1024, 512, 512},  {"endscreen2.jpg", 1024, 512, 512},
    {"iris3.jpg", 1024, 512, 512},    {"ostrin1.jpg", 256, 256, 256},
};

struct Rgb {
    // The deleter is a plain function pointer, which has no usable default, so free has to be
    // passed here.
    std::unique_ptr<unsigned char, decltype(&free)> bytes{nullptr, free};
    int width = 0;
    int height = 0;
    // Pixels are packed three bytes each with no row padding; at(128, 128) in a 256-wide picture
    // is byte (128 * 256 + 128) * 3 = 98688. x and y must lie inside the picture, as nothing
    // checks them.
    const unsigned char* at(int x, int y) const { return bytes.get() + (static_cast<size_t>(y) * width + x) * 3; }
};

// The generators run once for the whole suite and the tests only read their files, while the GL
// context and the error recorder are prepared before each test.
struct PicturesTest : testing::Test {
    static TempDir* dir;

    static void SetUpTestSuite()
    {
        dir = new TempDir();
        // A failed assertion returns from this function, so the generators after it do not run.
        // The banner has no row in PICTURES; the last test reads it.
        for (const char* program : {MAKE_CARDS, MAKE_IRIS, MAKE_SPRITE, MAKE_BANNER})
            ASSERT_TRUE(run_generator(program, dir->path)) << program;
    }
    static void TearDownTestSuite() { delete dir; }

    void SetUp() override
    {
        ASSERT_TRUE(gl_test_context_open());
        set_loading_done(1);
        error_recorder_install();
        // Drops texts left by earlier tests, so the check for no recorded texts covers this test
        // alone.
        error_recorder_clear();
    }

    static Rgb decode(const char* name)
    {
        Rgb image;
        image.bytes.reset(decode_jpeg(dir->file(name).c_str(), &image.width, &image.height));
        return image;
    }
};

TempDir* PicturesTest::dir = nullptr;

TEST_F(PicturesTest, EveryPictureLoadsAsTextureOfItsSizeAndEqualsTheCommittedFile)
{
    for (const Picture& p : PICTURES) {
        SCOPED_TRACE(p.name);
        Texture* texture = load_texture(dir->file(p.name).c_str(), nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, p.width);
        EXPECT_EQ(texture->height, p.texture_height);
        EXPECT_FLOAT_EQ(texture->scale_t, static_cast<float>(p.height) / p.texture_height);
        // The committed path is relative, so the test must run where data/ is found; a changed
        // generator needs its new output committed with it.
        EXPECT_EQ(file_bytes(dir->file(p.name)), file_bytes(std::string("data/") + p.name));
    }
    EXPECT_TRUE(recorded_texts().empty());
}

TEST_F(PicturesTest, SpriteBorderIsBlackAndItsCentreBright)
{
    Rgb sprite = decode("ostrin1.jpg");
    ASSERT_EQ(sprite.width, 256);
    int lit_border = 0;
    for (int i = 0; i < 256; i++)
        for (const unsigned char* p : {sprite.at(i, 0), sprite.at(i, 255), sprite.at(0, i), sprite.at(255, i)})
            lit_border += p[0] != 0 || p[1] != 0 || p[2] != 0;
    // Zero can be exact because the glow's window closes at radius 0.97 and border pixel centres
    // lie at least 0.996 from the middle.
    EXPECT_EQ(lit_border, 0);
    EXPECT_GT(sprite.at(128, 128)[1], 230);
}

TEST_F(PicturesTest, CardsHaveBlackCornersAndLitLettering)
{
    for (const char* name : {"vorx1.jpg", "umbra1.jpg", "endscreen2.jpg"}) {
        SCOPED_TRACE(name);
        Rgb card = decode(name);
        ASSERT_EQ(card.height, 512);
        int lit_corner = 0, lit_middle = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                for (const unsigned char* p : {card.at(x, y), card.at(1023 - x, y), card.at(x, 511 - y),
                                               card.at(1023 - x, 511 - y)})
                    lit_corner += p[0] + p[1] + p[2] != 0;
        // Rows 178 to 333 are about 200 to 375 on the 576-high design canvas, where the large
        // lettering stands. Red or blue counts, since the logo is ice-blue and the titles are
        // amber.
        for (int y = 178; y < 334; y++)
            for (int x = 200; x < 824; x++) lit_middle += card.at(x, y)[0] > 200 || card.at(x, y)[2] > 200;
        EXPECT_EQ(lit_corner, 0);
        EXPECT_GT(lit_middle, 2000);
    }
}

TEST_F(PicturesTest, IrisWrapsAroundWithoutSeamAndHasDarkPupilAtTheTop)
{
    Rgb iris = decode("iris3.jpg");
    ASSERT_EQ(iris.width, 1024);
    // Across the seam the picture changes no more than between any two neighbouring columns.
    auto column_step = [&](int a, int b) {
        long sum = 0;
        for (int y = 0; y < iris.height; y++)
            for (int c = 0; c < 3; c++) sum += std::abs(iris.at(a, y)[c] - iris.at(b, y)[c]);
        return sum;
    };
    long typical = (column_step(100, 101) + column_step(500, 501) + column_step(800, 801)) / 3;
    // Multiplying before dividing keeps the factor at one and a half in integers; 3 / 2 alone
    // would be 1.
    EXPECT_LT(column_step(1023, 0), typical * 3 / 2);
    for (int x = 0; x < 1024; x += 64) EXPECT_LT(iris.at(x, 4)[0] + iris.at(x, 4)[1] + iris.at(x, 4)[2], 12);
}

uint32_t little_endian(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    // Goes from the highest byte down: 40 01 in hex gives 1, then 1 * 256 + 64 = 320. The cast
    // stops bytes from 0x80 up from sign-extending.
    for (int i = size - 1; i >= 0; i--) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST_F(PicturesTest, BannerIsUncompressed24BitBitmapOfDialogSize)
{
    std::string bmp = file_bytes(dir->file("banner.bmp"));
    // 54 is the 14-byte file header plus the 40-byte info header. A row of 320 * 3 = 960 bytes is
    // already a multiple of four, so it needs no padding. Stopping here on a wrong size also keeps
    // the header reads below in range.
    ASSERT_EQ(bmp.size(), 54u + 320 * 100 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(little_endian(bmp, 18, 4), 320u);
    EXPECT_EQ(little_endian(bmp, 22, 4), 100u);
    EXPECT_EQ(little_endian(bmp, 28, 2), 24u);
    EXPECT_EQ(little_endian(bmp, 30, 4), 0u);
    EXPECT_EQ(bmp, file_bytes("app/resources/banner.bmp"));
}

}  // namespace
