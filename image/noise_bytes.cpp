// Noise bytes for the noise textures.
// Leans on core/math.h (the generator).
#include "image/noise_bytes.h"

#include "core/math.h"

// Three fillers write four bytes per texel from one shared generator, so the number and order of
// draws decide what later calls get.
void fill_grey_noise(unsigned char* block, size_t texels) {
  for (size_t i = 0; i < texels; i++) {
    unsigned char grey = static_cast<unsigned char>(rand15());
    block[i * 4 + 0] = grey;
    block[i * 4 + 1] = grey;
    block[i * 4 + 2] = grey;
    block[i * 4 + 3] = static_cast<unsigned char>(static_cast<int>(frand() * 255.0f));
  }
}

void fill_range_noise(unsigned char* block, size_t texels, int low, int high) {
  int span = high - low;
  for (size_t i = 0; i < texels; i++) {
    // With low 100 and high 140, a draw of 85 gives 100 + 85 % 40 = 105; an empty range makes no
    // draw.
    unsigned char grey = static_cast<unsigned char>(span > 0 ? low + rand15() % span : low);
    block[i * 4 + 0] = grey;
    block[i * 4 + 1] = grey;
    block[i * 4 + 2] = grey;
    block[i * 4 + 3] = 255;
  }
}

void fill_volume_noise(unsigned char* block, size_t texels) {
  for (size_t i = 0; i < texels; i++) {
    // Without this unused draw, the bytes that follow would shift.
    rand15();
    for (int c = 0; c < 4; c++) block[i * 4 + c] = static_cast<unsigned char>(rand15());
  }
}
