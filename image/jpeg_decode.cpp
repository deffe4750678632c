// JPEG colour images into tight RGB rows through libjpeg's version-6.2 interface; a file libjpeg
// cannot read is reported with its path and libjpeg's own message.
// Leans on libjpeg and on core/files.h and core/errors.h for opening and reporting.
#include "image/jpeg_decode.h"

#include "core/errors.h"
#include "core/files.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int COLOUR_COMPONENTS = 3;

struct JpegErrors {
  jpeg_error_mgr standard;
  const char* path;
};

// libjpeg's own error_exit would end the process with a message on stderr alone, which a windowed
// program's user never sees; this hands it to the fatal box, which does not return either.
void report_and_escape(j_common_ptr decoder) {
  JpegErrors* errors = reinterpret_cast<JpegErrors*>(decoder->err);
  char message[JMSG_LENGTH_MAX];
  decoder->err->format_message(decoder, message);
  fatal_errorf("%s: %s", errors->path, message);
}

// Corrupt data (a truncated file, a damaged stream) is only a warning to libjpeg, which would go on
// and fill the rest of the picture with grey; a content image that does not decode cleanly is
// reported like any other unreadable one. Trace messages (levels 0 and up) are not shown.
void report_corrupt_data(j_common_ptr decoder, int level) {
  if (level < 0) report_and_escape(decoder);
}

void close_decoder(jpeg_decompress_struct* decoder, FILE* file) {
  jpeg_destroy_decompress(decoder);
  fclose(file);
}

}  // namespace

unsigned char* decode_jpeg(const char* path, int* width, int* height) {
  FILE* file = open_file(path);
  jpeg_decompress_struct decoder;
  JpegErrors errors;
  decoder.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = report_and_escape;
  errors.standard.emit_message = report_corrupt_data;
  errors.path = path;
  jpeg_create_decompress(&decoder);
  jpeg_stdio_src(&decoder, file);
  jpeg_read_header(&decoder, TRUE);
  if (decoder.num_components != COLOUR_COMPONENTS)
    fatal_errorf("%s: grey-scale or CMYK JPEG (%d components); only colour images (3 components) can be read", path,
                 decoder.num_components);
  jpeg_start_decompress(&decoder);
  size_t row_bytes = static_cast<size_t>(decoder.output_width) * COLOUR_COMPONENTS;
  unsigned char* pixels = static_cast<unsigned char*>(malloc(row_bytes * decoder.output_height));
  // A header of a few bytes can state 65500 x 65500 pixels, which need not fit.
  if (!pixels)
    fatal_errorf("%s: %ux%u pixels do not fit in memory", path, decoder.output_width, decoder.output_height);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = pixels + row_bytes * decoder.output_scanline;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  *width = static_cast<int>(decoder.output_width);
  *height = static_cast<int>(decoder.output_height);
  jpeg_finish_decompress(&decoder);
  close_decoder(&decoder, file);
  return pixels;
}
