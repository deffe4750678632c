// Cube maps: a noise cube map, and the capture of a scene into the six faces of a cube map from one
// point, through a render target.
// Leans on gl/render_target.h and gl/texture.h.
#pragma once

#include "gl/texture.h"

typedef void (*CubemapDrawCallback)(void* user, void* user_again, int a, int b, int faces, Texture* cube);
Texture* create_noise_cubemap(int size);
void capture_cubemap(Texture* cube, CubemapDrawCallback draw, void* user, float x, float y, float z, float znear,
                     float zfar);
void capture_cubemap_saved(Texture* cube, void* user, CubemapDrawCallback draw, float x, float y, float z,
                           float znear, float zfar);
