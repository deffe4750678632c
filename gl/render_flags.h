// The one flag word that says how a thing is drawn, in two groups of bits: sampler flags, read when
// a texture is bound (apply_texture_sampling), and raster state, turned into GL state by
// apply_render_flags (gl/render_flags.cpp). The combine-mode reading of a few raster bits belongs
// to the texture binds. Mesh options have bits of their own in geometry/mesh.h.
// Leans on nothing.
#pragma once

#include <cstdint>

typedef uint32_t RenderFlags;

// Bits 0x00008000, 0x00010000, 0x00020000, 0x00100000, 0x00800000 and 0x80000000 carry no meaning;
// 0x01000000, 0x02000000 and 0x04000000 are also the mesh options' (geometry/mesh.h).
constexpr RenderFlags RF_NEAREST = 0x00000001;       // sampling: nearest filtering (else linear)
constexpr RenderFlags RF_CLAMP = 0x00000002;         // sampling: wrap S and T clamped (else repeat)
constexpr RenderFlags RF_SPHEREMAP = 0x00000004;     // sampling: sphere-map generation of S and T
constexpr RenderFlags RF_EYELINEAR = 0x00000008;     // sampling: eye-linear generation of S and T
constexpr RenderFlags RF_OBJECTLINEAR = 0x00000010;  // sampling: object-linear generation (s = x, t = z)
constexpr RenderFlags RF_NOMIPMAP = 0x00000020;      // sampling: no mipmaps; creation: none are built
constexpr RenderFlags RF_NOCULL = 0x00000040;        // raster: culling off
constexpr RenderFlags RF_CULLFRONT = 0x00000080;     // raster: cull front faces (else back faces)
constexpr RenderFlags RF_NODEPTHTEST = 0x00000100;   // raster: depth test and depth writes off
constexpr RenderFlags RF_NODEPTHWRITE = 0x00000200;  // raster: depth test on, depth writes off
constexpr RenderFlags RF_ADD = 0x00000400;           // blend (ONE, ONE); combine mode add
constexpr RenderFlags RF_MULINV = 0x00000800;        // blend (ZERO, ONE_MINUS_SRC_COLOR)
constexpr RenderFlags RF_MUL = 0x00001000;           // blend (ZERO, SRC_COLOR); combine mode modulate
constexpr RenderFlags RF_ALPHA = 0x00002000;         // blend (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) + alpha test > 0;
                                                     // combine mode interpolate by vertex alpha
constexpr RenderFlags RF_INVALPHA = 0x00004000;      // blend (ONE_MINUS_SRC_ALPHA, SRC_ALPHA)
constexpr RenderFlags RF_SCREEN = 0x00040000;        // blend (ONE, ONE_MINUS_SRC_COLOR)
constexpr RenderFlags RF_INVDST = 0x00080000;        // blend (ONE_MINUS_DST_COLOR, ZERO)
constexpr RenderFlags RF_STENCILDEC = 0x00200000;    // stencil test on: always pass, ref 1, decrement
constexpr RenderFlags RF_ADDSIGNED = 0x00400000;     // combine mode signed add
constexpr RenderFlags RF_TRILINEAR = 0x04000000;     // sampling: blend mip levels
constexpr RenderFlags RF_CUBEMAP = 0x08000000;       // sampling: cube-map target, reflection-map generation
constexpr RenderFlags RF_EXCLUSION = 0x10000000;     // blend (ONE_MINUS_DST_COLOR, ONE_MINUS_SRC_COLOR)
constexpr RenderFlags RF_DSTALPHA = 0x20000000;      // blend (DST_ALPHA, ONE_MINUS_DST_ALPHA)
constexpr RenderFlags RF_INVDSTALPHA = 0x40000000;   // blend (ONE_MINUS_DST_ALPHA, DST_ALPHA)

// The sampler flags, every bit apply_texture_sampling reads.
constexpr RenderFlags texture_sampling_mask =
    RF_NEAREST | RF_CLAMP | RF_SPHEREMAP | RF_EYELINEAR | RF_OBJECTLINEAR | RF_NOMIPMAP | RF_TRILINEAR | RF_CUBEMAP;

// Culling, depth, alpha test, the first blend bit in priority order (ADD, MULINV, INVDST, MUL,
// ALPHA, INVALPHA, INVDSTALPHA, DSTALPHA, SCREEN, EXCLUSION), smooth shading, and the stencil
// decrement; a clear stencil bit leaves the stencil state as it is.
void apply_render_flags(RenderFlags flags);
