// JPEG colour images into tight RGB rows through libjpeg's version-6.2 interface; a file libjpeg
// cannot read is reported with its path and libjpeg's own message.
// Leans on libjpeg and on core/files.h and core/errors.h for opening and reporting.
#include "image/jpeg_decode.h"

#include "core/errors.h"
#include "core/files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int COLOUR_COMPONENTS = 3;

struct JpegErrors {
  jpeg_error_mgr standard;
  jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's own error_exit would end the process with a message on stderr alone; this keeps the
// message and returns to read_jpeg, which hands it to its caller.
void keep_and_escape(j_common_ptr decoder) {
  JpegErrors* errors = reinterpret_cast<JpegErrors*>(decoder->err);
  decoder->err->format_message(decoder, errors->message);
  longjmp(errors->escape, 1);
}

// Corrupt data (a truncated file, a damaged stream) is only a warning to libjpeg, which would go on
// and fill the rest of the picture with grey; a content image that does not decode cleanly is
// refused like any other unreadable one. Trace messages (levels 0 and up) are not shown.
void refuse_corrupt_data(j_common_ptr decoder, int level) {
  if (level < 0) keep_and_escape(decoder);
}

}  // namespace

unsigned char* read_jpeg(const char* path, int* width, int* height, char* error, size_t error_size) {
  FILE* file = open_file(path);
  jpeg_decompress_struct decoder;
  JpegErrors errors;
  decoder.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = keep_and_escape;
  errors.standard.emit_message = refuse_corrupt_data;
  // Written after setjmp and read after the jump, so it must not live in a register.
  unsigned char* volatile pixels = nullptr;
  if (setjmp(errors.escape)) {
    snprintf(error, error_size, "%s", errors.message);
    free(pixels);
    jpeg_destroy_decompress(&decoder);
    fclose(file);
    return nullptr;
  }
  jpeg_create_decompress(&decoder);
  jpeg_stdio_src(&decoder, file);
  jpeg_read_header(&decoder, TRUE);
  if (decoder.num_components != COLOUR_COMPONENTS) {
    snprintf(errors.message, sizeof errors.message,
             "grey-scale or CMYK JPEG (%d components); only colour images (3 components) can be read",
             decoder.num_components);
    longjmp(errors.escape, 1);
  }
  jpeg_start_decompress(&decoder);
  size_t row_bytes = static_cast<size_t>(decoder.output_width) * COLOUR_COMPONENTS;
  pixels = static_cast<unsigned char*>(malloc(row_bytes * decoder.output_height));
  // A header of a few bytes can state 65500 x 65500 pixels, which need not fit.
  if (!pixels) {
    snprintf(errors.message, sizeof errors.message, "%ux%u pixels do not fit in memory", decoder.output_width,
             decoder.output_height);
    longjmp(errors.escape, 1);
  }
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = pixels + row_bytes * decoder.output_scanline;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  *width = static_cast<int>(decoder.output_width);
  *height = static_cast<int>(decoder.output_height);
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  fclose(file);
  return pixels;
}

unsigned char* decode_jpeg(const char* path, int* width, int* height) {
  char error[JMSG_LENGTH_MAX + 100];
  unsigned char* pixels = read_jpeg(path, width, height, error, sizeof error);
  if (!pixels) fatal_errorf("%s: %s", path, error);
  return pixels;
}
