// Fuzzes the JPEG texture path: any bytes, written to a file, go through decode_jpeg with its
// error manager, its colour-only rule and its size limits. Leans on texture/texture_create.h.
#include "fuzz_support.h"

#include "image/jpeg_decode.h"
#include "texture/texture_create.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_count_errors();
  fuzz_reset_errors();
  const char* path = fuzz_input_file("image.jpg", data, size);
  int width = -1;
  int height = -1;
  unsigned char* pixels = decode_jpeg(path, &width, &height);
  if (pixels) {
    fuzz_require(fuzz_errors_reported() == 0, "an image came back after a reported error");
    fuzz_require(width > 0 && height > 0, "an image without pixels");
    // The last byte of the buffer the caller is told about must be there.
    volatile unsigned char last = pixels[static_cast<size_t>(width) * height * 3 - 1];
    (void)last;
  } else {
    fuzz_require(fuzz_errors_reported() > 0, "a refused image without a report");
  }
  free(pixels);
  return 0;
}
