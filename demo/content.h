// The show's resources, made once at start-up and kept for the whole run: render targets,
// textures, meshes, the Voronoi cone, the GLSL programs and two scratch blocks.
// Leans on the render-target stack, texture creation, the mesh builder and the shader programs.
#pragma once

struct DisplaySettings;
struct Mesh;
struct RenderTarget;
struct Texture;

extern RenderTarget* rt_scene;     // every scene draws its geometry here
extern RenderTarget* rt_fade;      // the box field during the crossfade into the burst
extern RenderTarget* rt_main;      // the composed scenes: the sharp layer of the frame
extern RenderTarget* rt_glow;      // half size: blurred copy of rt_main
extern RenderTarget* rt_glow_tmp;  // half size: intermediate of the blur

extern Texture* tex_sprite;
extern Texture* tex_grain;
extern Texture* tex_logo;
extern Texture* tex_endscreen;
extern Texture* tex_title;
extern Texture* tex_iris;

extern Mesh* mesh_sphere;

constexpr int CONE_VERTICES = 18;
// The Voronoi eye's cone as a fan (height 1, rim radius 0.25, apex at the origin, open towards +z):
// apex first, then the rim; vertex 17 repeats vertex 1 and closes the fan.
extern float cone_vertex_array[CONE_VERTICES * 3];

// The fractal cloud's points (32768 x 3 floats) and sprite sizes (32768 floats); not cleared.
constexpr int SCRATCH_BIG_BYTES = 0x60000;
constexpr int SCRATCH_SMALL_BYTES = 0x20000;
extern float* scratch_big;
extern float* scratch_small;

// Makes every resource in its fixed order; each texture, mesh and target made is one loading step.
// The render targets take the screen size of the display settings.
void content_setup(const DisplaySettings& display);
