// Full-viewport passes through GLSL programs alone: one triangle over the viewport in clip space
// from its own vertex array, the raster state such a pass needs, and a pass's source textures.
// Leans on nothing; gl/pass_quad.cpp holds the driver calls (GL 3.0's, present on every context kind).
#pragma once

// How a pass writes: replacing what the target holds, or scaled and added by the blend.
enum PassBlend { PASS_REPLACE, PASS_ALPHA_BLEND };
enum PassFilter { PASS_LINEAR, PASS_NEAREST };
// Clamped to the edge for pictures (read them through texture_clamped to keep a black border);
// repeated for tiles such as the grain.
enum PassWrap { PASS_CLAMP_TO_EDGE, PASS_REPEAT };

// Position at attribute 0, texture coordinates of set 0 at attribute 3, as the render layer binds
// them: the shaders of every pass declare these locations.
constexpr int PASS_POSITION_ATTRIBUTE = 0;
constexpr int PASS_COORDS_ATTRIBUTE = 3;

// Depth test and writes off, every colour channel written, no culling, no scissor, and the blend;
// on a compatibility context the alpha test goes off too. The viewport is the caller's.
void begin_pass(PassBlend blend);
// Binds texture on the unit with that filter and wrap, no mipmaps, and leaves unit 0 active.
void bind_pass_source(unsigned int texture, int unit, PassFilter filter, PassWrap wrap);
// Draws the triangle that covers the viewport, with coordinates 0..1 across it, through the
// program in use. It binds its own vertex array for the draw and vertex array 0 afterwards.
void draw_pass_quad();
