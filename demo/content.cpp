// Content set-up: the show's render targets, textures, cone, mesh and programs, in their fixed
// order, the loading bar advanced once per item made. Leans on the engine's creation operations.
#include "demo/content.h"

#include "core/data_folder.h"
#include "core/display_settings.h"
#include "geometry/mesh.h"
#include "geometry/shapes.h"
#include "gl/gl_state.h"
#include "gl/render_target.h"
#include "render/loading_bar.h"
#include "shaders/shader_program.h"
#include "texture/texture_create.h"

#include <cmath>
#include <cstdlib>

RenderTarget* rt_scene = nullptr;
RenderTarget* rt_fade = nullptr;
RenderTarget* rt_main = nullptr;
RenderTarget* rt_glow = nullptr;
RenderTarget* rt_glow_tmp = nullptr;

Texture* tex_sprite = nullptr;
Texture* tex_grain = nullptr;
Texture* tex_logo = nullptr;
Texture* tex_endscreen = nullptr;
Texture* tex_title = nullptr;
Texture* tex_iris = nullptr;

Mesh* mesh_sphere = nullptr;

float cone_vertex_array[CONE_VERTICES * 3];

float* scratch_big = nullptr;
float* scratch_small = nullptr;

namespace {

constexpr double PI = 3.14159265358979323846;

// Each item made draws one more step of the loading bar.
template <typename Item>
Item* made(Item* item) {
  loading_step();
  return item;
}

// A picture of the content folder, by file name.
Texture* load_picture(const char* name) {
  return made(load_texture(data_path(name).c_str(), nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0));
}

void create_render_targets(int width, int height) {
  rt_scene = made(create_render_target(width, height));
  rt_fade = made(create_render_target(width, height));
  rt_main = made(create_render_target(width, height));
  rt_glow = made(create_render_target(width / 2, height / 2));
  rt_glow_tmp = made(create_render_target(width / 2, height / 2));
}

void create_textures() {
  tex_sprite = load_picture("ostrin1.jpg");
  tex_grain = made(create_noise_texture(256, 256, 0));
  tex_logo = load_picture("vorx1.jpg");
  tex_endscreen = load_picture("endscreen2.jpg");
  tex_title = load_picture("umbra1.jpg");
  tex_iris = load_picture("iris3.jpg");
}

void fill_cone_arrays() {
  float* v = cone_vertex_array;
  v[0] = v[1] = v[2] = 0.0f;
  for (int i = 1; i < CONE_VERTICES; i++) {
    // The angle is rounded to float before sin and cos, so vertex 17 meets vertex 1 up to rounding.
    float a = (float)((i - 1) / 16.0 * 2.0 * PI);
    v[i * 3 + 0] = (float)(0.25 * std::sin((double)a));
    v[i * 3 + 1] = (float)(0.25 * std::cos((double)a));
    v[i * 3 + 2] = 1.0f;
  }
}

}  // namespace

void content_setup(const DisplaySettings& display) {
  create_render_targets(display.screen_width, display.screen_height);
  create_textures();
  fill_cone_arrays();
  mesh_sphere = made(create_sphere(32, 32, 0));
  init_shader_entry_points();
  load_shader_programs();
  // Written by the fractal scene before it reads them; never cleared.
  scratch_big = (float*)malloc(SCRATCH_BIG_BYTES);
  scratch_small = (float*)malloc(SCRATCH_SMALL_BYTES);
}
