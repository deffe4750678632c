// Fuzzes the JPEG reader: any bytes, written to a file, go through read_jpeg with its error
// manager, its colour-only rule and its size limits. Leans on image/jpeg_decode.h.
#include "fuzz_support.h"

#include "image/jpeg_decode.h"

#include <cstdlib>

// A refused image comes back as null with a reason; anything else is a whole image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  const char* path = fuzz_input_file("image.jpg", data, size);
  int width = -1;
  int height = -1;
  char error[256] = "";
  unsigned char* pixels = read_jpeg(path, &width, &height, error, sizeof error);
  if (!pixels) {
    fuzz_require(error[0] != 0, "no image and no reason");
    return 0;
  }
  fuzz_require(width > 0 && height > 0, "an image without pixels");
  // The last byte of the buffer the caller is told about must be there.
  volatile unsigned char last = pixels[static_cast<size_t>(width) * height * 3 - 1];
  (void)last;
  free(pixels);
  return 0;
}
