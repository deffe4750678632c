// Numbered PNG frames through libpng's simplified interface.
// Leans on libpng 1.6 and stdio; errors carry the file name and the system's reason.
#include "renderer/png_frames.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int format_frame_path(const char* pattern, int64_t frame, char* path, size_t size) {
  // The pattern has been checked to hold exactly one int conversion, so it is safe as a format.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int length = snprintf(path, size, pattern, static_cast<int>(frame));
#pragma GCC diagnostic pop
  return length >= 0 && static_cast<size_t>(length) < size;
}

int write_png_rgb(const char* path, int width, int height, const uint8_t* rgb, int bottom_up, char* error,
                  size_t error_size) {
  FILE* file = fopen(path, "wb");
  if (!file) {
    snprintf(error, error_size, "cannot write %s: %s", path, strerror(errno));
    return 0;
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // A negative stride walks the rows from the last one in memory: GL's bottom-up order.
  png_int_32 stride = bottom_up ? -3 * width : 3 * width;
  errno = 0;
  int written = png_image_write_to_stdio(&image, file, 0, rgb, stride, nullptr);
  // libpng says only "Write Error" when the file system refuses bytes; the system says why.
  int write_errno = ferror(file) ? errno : 0;
  int closed = fclose(file) == 0;
  int close_errno = errno;
  if (written && closed) return 1;
  const char* reason = write_errno ? strerror(write_errno) : written ? strerror(close_errno) : image.message;
  snprintf(error, error_size, "cannot write %s: %s", path, reason);
  png_image_free(&image);
  return 0;
}

int read_png_rgb(const char* path, int* width, int* height, std::vector<uint8_t>* rgb, char* error,
                 size_t error_size) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    snprintf(error, error_size, "cannot read %s: %s", path, image.message);
    return 0;
  }
  image.format = PNG_FORMAT_RGB;
  rgb->resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr)) {
    snprintf(error, error_size, "cannot read %s: %s", path, image.message);
    png_image_free(&image);
    return 0;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return 1;
}
