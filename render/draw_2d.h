// Full-screen and screen-space drawing in the orthographic -1..1 space: flat fills that tint or
// multiply the picture, and textured overlays (title cards, logos, flashes).
// Leans on gl/gl_state.h and gl/texture.h; each operation saves and restores GL state
// unless its comment says otherwise.
#pragma once

#include "gl/render_flags.h"
#include "gl/texture.h"

struct DisplaySettings;

void fill_screen(float r, float g, float b, float a, RenderFlags flags);
void draw_texture_overlay(Texture* tex, float alpha, float sx, float sy, float sz, RenderFlags flags);
void draw_texture_overlay_flipped(Texture* tex, float alpha, RenderFlags flags);
void draw_texture_overlay_masked(Texture* tex, float threshold, float grey, int greater, RenderFlags flags);
void draw_texture_overlay_scrolled(Texture* tex, float alpha, float u, float v, float w, RenderFlags flags);
void draw_texture_pair_overlay(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, RenderFlags mode, float alpha,
                               float sx, float sy, float sz, RenderFlags flags);
void draw_texture_pair_zoomed(Texture* t0, RenderFlags f0, Texture* t1, RenderFlags f1, RenderFlags mode, float alpha,
                              float s0x, float s0y, float s0z, float s1x, float s1y, float s1z, RenderFlags flags);
void draw_texture_quad(Texture* tex, float alpha, float sx, float sy, float sz, float tx, float ty, float tz,
                       RenderFlags flags);
void draw_texture_quad_plain(Texture* tex, float sx, float sy, float sz, float tx, float ty, float tz,
                             RenderFlags flags);
void draw_texture_quad_rotated(Texture* tex, float sx, float sy, float sz, float tx, float ty, float tz, float angle,
                               float ax, float ay, float az, RenderFlags flags);
void draw_texture_inset(Texture* tex, float alpha, float inset, RenderFlags flags);
void draw_texture_transformed(Texture* tex, float u, float v, float zoom, float zoom_x, float zoom_y, float angle,
                              float alpha, RenderFlags flags);
void crossfade_textures(Texture* t0, Texture* t1, float fade, float gamma, RenderFlags flags);
void fill_polygon(const float colour[4], RenderFlags flags);
// No state save: leaves the 2D set-up in force.
void fill_quad(const float colour[4], RenderFlags flags);
// No state save; writes only the destination alpha.
void fill_alpha(float alpha, RenderFlags flags);
// No state save.
void multiply_by_dst_alpha();
void draw_fullscreen_quad_flipped();
float beat_flash(float t, float amplitude, float frequency, float decay);
// No state save.
void draw_beat_flash(float t, float amplitude, float frequency, float decay);
// The screen's depth buffer as grey over the band; tex is as large as the power-of-two covers of
// the screen's width and of its letterboxed picture's height.
void show_depth_buffer(const DisplaySettings& display, Texture* tex, float scale);
void draw_axes(float length);
void draw_grid_yz(float spacing);
void draw_grid_xz(float spacing);
void draw_value_graph(const float* values, const float* divisors, float offset, float scale);
