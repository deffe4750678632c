// Writing generated pictures: 3-component JPEG through libjpeg and uncompressed 24-bit BMP.
// Leans on libjpeg's standard error manager, which exits the generator on a write failure.
#include "common/picture_files.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

static unsigned char to_byte(float v) { return (unsigned char)(clamp01(v) * 255.0f + 0.5f); }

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
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JPEG_QUALITY, TRUE);
    // Full-resolution chroma: thin coloured lettering and iris fibres smear with 4:2:0.
    for (int c = 0; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &bytes[(size_t)info.next_scanline * image.width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::fclose(file) != 0) fail_with_path("cannot write", path);
}

static void put_le(std::vector<unsigned char>& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(value >> (8 * i)));
}

void write_bmp(const Image& image, const std::string& path)
{
    std::vector<unsigned char> rgb = rgb_bytes(image);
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
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        out.resize(start + row_size, 0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail_with_path("cannot write", path);
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (std::fclose(file) != 0 || !written) fail_with_path("cannot write", path);
}
