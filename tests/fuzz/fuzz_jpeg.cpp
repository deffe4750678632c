// Fuzzes the JPEG texture path: any bytes, written to a file, go through decode_jpeg with its
// error manager, its colour-only rule and its size limits. Leans on texture/texture_create.h.
#include "fuzz_support.h"

#include "image/jpeg_decode.h"
#include "texture/texture_create.h"

#include <cstdlib>

// A refused image ends the run through its fatal error; what comes back is a whole image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_quiet_errors();
  const char* path = fuzz_input_file("image.jpg", data, size);
  int width = -1;
  int height = -1;
  unsigned char* pixels = decode_jpeg(path, &width, &height);
  fuzz_require(pixels != nullptr, "no image and no fatal error");
  fuzz_require(width > 0 && height > 0, "an image without pixels");
  // The last byte of the buffer the caller is told about must be there.
  volatile unsigned char last = pixels[static_cast<size_t>(width) * height * 3 - 1];
  (void)last;
  free(pixels);
  return 0;
}
