// Start-up of the show at 1280x1024, in the parts that make up the time from the end of the setup
// dialog to the first frame (the 2000 ms pause aside): window and context, the render targets,
// images, mipmaps, meshes, shaders, the whole content set-up, and the music.
// Needs a display (Xvfb) and SDL_AUDIODRIVER=dummy. Leans on demo/content.h and the engine.
#include "audio/music.h"
#include "core/display_settings.h"
#include "demo/content.h"
#include "geometry/shapes.h"
#include "gl/gl_state.h"
#include "gl/render_target.h"
#include "image/jpeg_decode.h"
#include "platform/clock.h"
#include "render/loading_bar.h"
#include "shaders/shader_program.h"
#include "support/gl_context.h"
#include "texture/texture_create.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The screen start-up sets up: the window, a 16:9 monitor.
DisplaySettings bench_display() {
  DisplaySettings display = gl_test_display();
  display.aspect_ratio = 16.0f / 9.0f;
  display.letterbox_scale = 1.0f;
  return display;
}

const char* const IMAGES[] = {"data/ostrin1.jpg", "data/vorx1.jpg", "data/endscreen2.jpg", "data/umbra1.jpg",
                              "data/iris3.jpg"};

// glFinish makes the driver's share of each step part of its time.
void render_targets(benchmark::State& state) {
  DisplaySettings display = bench_display();
  for (auto _ : state) {
    for (int k = 0; k < 3; k++) create_render_target(display.screen_width, display.screen_height);
    for (int k = 0; k < 2; k++) create_render_target(display.screen_width / 2, display.screen_height / 2);
    glFinish();
  }
}
BENCHMARK(render_targets)->Unit(benchmark::kMillisecond)->Iterations(3);

void images_decoded(benchmark::State& state) {
  for (auto _ : state)
    for (const char* path : IMAGES) {
      int width, height;
      free(decode_jpeg(path, &width, &height));
    }
}
BENCHMARK(images_decoded)->Unit(benchmark::kMillisecond)->Iterations(3);

// Decoding, padding and the GLU mipmaps of the five pictures; less images_decoded, the mipmaps.
void images_with_mipmaps(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* path : IMAGES) load_texture(path, nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
    glFinish();
  }
}
BENCHMARK(images_with_mipmaps)->Unit(benchmark::kMillisecond)->Iterations(3);

// The grain: noise with the filtered mipmap chain.
void grain_with_mipmaps(benchmark::State& state) {
  for (auto _ : state) {
    create_noise_texture(256, 256, 0);
    glFinish();
  }
}
BENCHMARK(grain_with_mipmaps)->Unit(benchmark::kMillisecond)->Iterations(3);

void meshes(benchmark::State& state) {
  for (auto _ : state) {
    create_box(1.0f, 0);
    create_sphere(32, 32, 0);
    glFinish();
  }
}
BENCHMARK(meshes)->Unit(benchmark::kMillisecond)->Iterations(3);

void shaders(benchmark::State& state) {
  for (auto _ : state) {
    init_shader_entry_points();
    load_shader_programs();
    glFinish();
  }
}
BENCHMARK(shaders)->Unit(benchmark::kMillisecond)->Iterations(3);

// With the loading bar drawn and presented after each item, as at start-up.
void whole_content_setup(benchmark::State& state) {
  set_loading_done(0);
  for (auto _ : state) {
    content_setup(bench_display());
    glFinish();
  }
  set_loading_done(1);
}
BENCHMARK(whole_content_setup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Once only: the sound layer is started once per process.
void music(benchmark::State& state) {
  for (auto _ : state) music_open("data/melodi3.ogg", SHOW_BPM, 0, 0, nullptr);
  music_close();
}
BENCHMARK(music)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The window and context as start-up makes them, timed once before the benchmarks run.
int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double start = clock_ms();
  if (!gl_test_context_open(1280, 1024)) return 1;
  init_render_targets(bench_display());
  check_framebuffer_alpha();
  init_white_texture();
  glFinish();
  std::printf("window, context and engine set-up: %.1f ms\n", clock_ms() - start);
  set_loading_done(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
