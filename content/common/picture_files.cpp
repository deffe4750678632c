// Writing generated pictures: 3-component JPEG through libjpeg, PNG through libpng, uncompressed
// 24-bit BMP. Leans on libjpeg's standard error manager, which exits the generator on a write failure.
#include "common/picture_files.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// Converts float pictures to 8-bit RGB once, through shared tone mapping, and hands the same bytes
// to each of the three formats. The JPEG and PNG writers open the file first and stream rows into
// it, while the bitmap is assembled whole in memory before its file is opened. A file that cannot
// be opened or closed ends the program through fail_with_path.
static unsigned char to_byte(float v) { return (unsigned char)(clamp01(v) * 255.0f + 0.5f); }

// Rows come out top to bottom without padding, so row y starts at y * width * 3, which all three
// writers rely on. The buffer is sized from width and height but filled from pixels, so the two
// must agree.
static std::vector<unsigned char> rgb_bytes(const Image& image)
{
    std::vector<unsigned char> bytes((size_t)image.width * image.height * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        Colour c = tone_map(image.pixels[i]);
        bytes[i * 3 + 0] = to_byte(c.r);
        bytes[i * 3 + 1] = to_byte(c.g);
        bytes[i * 3 + 2] = to_byte(c.b);
    }
    return bytes;
}

void write_jpeg(const Image& image, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail_with_path("cannot write", path);
    std::vector<unsigned char> bytes = rgb_bytes(image);

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = (JDIMENSION)image.width;
    info.image_height = (JDIMENSION)image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; quality and sampling
    // factors come after, because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JPEG_QUALITY, TRUE);
    // Full-resolution chroma: thin coloured lettering and iris fibres smear with 4:2:0.
    for (int c = 0; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &bytes[(size_t)info.next_scanline * image.width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0) fail_with_path("cannot write", path);
}

// libpng's errors end the generator here instead of jumping back into the writer.
[[noreturn]] static void png_failed(png_structp png, png_const_charp)
{
    // The error pointer is the path handed over when the write struct was created. libpng requires
    // that an error handler does not return.
    fail_with_path("cannot write", *static_cast<const std::string*>(png_get_error_ptr(png)));
}

void write_png(const Image& image, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail_with_path("cannot write", path);
    std::vector<unsigned char> bytes = rgb_bytes(image);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, (png_voidp)&path, png_failed, nullptr);
    // A null png skips the second call, so the one check below covers both allocations.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) fail_with_path("cannot write", path);
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, bytes.data() + (size_t)y * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) fail_with_path("cannot write", path);
}

// Lowest byte first: 54 written in 4 bytes becomes 54, 0, 0, 0.
static void put_le(std::vector<unsigned char>& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(value >> (8 * i)));
}

void write_bmp(const Image& image, const std::string& path)
{
    std::vector<unsigned char> rgb = rgb_bytes(image);
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    unsigned row_size = ((unsigned)image.width * 3 + 3) & ~3u;
    unsigned data_size = row_size * (unsigned)image.height;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put_le(out, 54 + data_size, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, (unsigned)image.width, 4);
    // A positive height declares the rows bottom-up, so the loop below has to start with the last
    // one.
    put_le(out, (unsigned)image.height, 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, data_size, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &rgb[((size_t)y * image.width + x) * 3];
            // Bitmaps store blue first, the reverse of the order in rgb.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        out.resize(start + row_size, 0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail_with_path("cannot write", path);
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose is tested first so that the file gets closed even after a short write.
    if (std::fclose(file) != 0 || !written) fail_with_path("cannot write", path);
}
