// Speed of the texture module: the filtered mipmap chain of a 256 x 256 texture, JPEG decoding of
// a 1024 x 1024 image, and the per-frame box-chain update of a 128 x 128 texture.
// Leans on texture/texture_create.h, the scratch pool and one real GL context (run under Xvfb).
#include "core/scratch_pool.h"
#include "image/jpeg_decode.h"
#include "render/loading_bar.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "support/jpeg_fixture.h"
#include "texture/texture_create.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int MIPMAP_SIDE = 256;
constexpr int JPEG_SIDE = 1024;
constexpr int UPDATE_SIDE = 128;

std::vector<unsigned char> noise_bytes(size_t count) {
  std::mt19937 generator(5);
  std::vector<unsigned char> bytes(count);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

void open_context() {
  if (!gl_test_context_open()) {
    fprintf(stderr, "no GL context (run under xvfb-run)\n");
    exit(1);
  }
  set_loading_done(1);
}

// The copy each round restores the input the builder overwrites; it costs well under 1 % of a round.
void filtered_mipmaps_256(benchmark::State& state) {
  open_context();
  std::vector<unsigned char> source = noise_bytes(MIPMAP_SIDE * MIPMAP_SIDE * 4);
  std::vector<unsigned char> pixels(source.size());
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  for (auto _ : state) {
    memcpy(pixels.data(), source.data(), source.size());
    build_filtered_mipmaps(MIPMAP_SIDE, MIPMAP_SIDE, pixels.data());
  }
  glFinish();
  if (scratch_in_use() != 0) state.SkipWithError("scratch pool not empty after the chain");
}
BENCHMARK(filtered_mipmaps_256)->Unit(benchmark::kMillisecond)->Repetitions(5);

void jpeg_decode_1024(benchmark::State& state) {
  TempDir dir;
  std::string path = dir.file("noise.jpg");
  std::mt19937 generator(9);
  // A smooth picture with some noise, compressed as the content images are (quality 90).
  std::vector<unsigned char> rgb(JPEG_SIDE * JPEG_SIDE * 3);
  for (int y = 0; y < JPEG_SIDE; y++)
    for (int x = 0; x < JPEG_SIDE; x++)
      for (int c = 0; c < 3; c++)
        rgb[(y * JPEG_SIDE + x) * 3 + c] = static_cast<unsigned char>((x * (c + 1) + y * (3 - c)) / 8 + generator() % 32);
  if (!write_jpeg(path, rgb, JPEG_SIDE, JPEG_SIDE, 3, 90)) {
    state.SkipWithError("cannot write the fixture");
    return;
  }
  for (auto _ : state) {
    int width = 0;
    int height = 0;
    unsigned char* pixels = decode_jpeg(path.c_str(), &width, &height);
    benchmark::DoNotOptimize(pixels);
    free(pixels);
  }
  state.counters["megapixels_per_s"] =
      benchmark::Counter(static_cast<double>(JPEG_SIDE) * JPEG_SIDE / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(jpeg_decode_1024)->Unit(benchmark::kMillisecond);

void update_texture_pixels_128(benchmark::State& state) {
  open_context();
  Texture* texture = create_filled_texture(UPDATE_SIDE, UPDATE_SIDE, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
  std::vector<unsigned char> source = noise_bytes(UPDATE_SIDE * UPDATE_SIDE * 4);
  std::vector<unsigned char> pixels(source.size());
  for (auto _ : state) {
    memcpy(pixels.data(), source.data(), source.size());
    update_texture_pixels(texture, pixels.data());
  }
  glFinish();
}
BENCHMARK(update_texture_pixels_128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
