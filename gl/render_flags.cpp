// Turns the raster bits of a RenderFlags word into GL state: culling, depth, alpha test, the
// blend mode and the stencil decrement.
// Leans on GL only; the sampling bits are read by the texture binds.
#include "gl/render_flags.h"

#include <GL/gl.h>

namespace {

struct BlendMode {
  RenderFlags bit;
  GLenum source;
  GLenum destination;
};

// Priority order: when several blend bits are set, the first one listed wins.
constexpr BlendMode BLEND_MODES[] = {
    {RF_ADD, GL_ONE, GL_ONE},
    {RF_MULINV, GL_ZERO, GL_ONE_MINUS_SRC_COLOR},
    {RF_INVDST, GL_ONE_MINUS_DST_COLOR, GL_ZERO},
    {RF_MUL, GL_ZERO, GL_SRC_COLOR},
    {RF_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {RF_INVALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA},
    {RF_INVDSTALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA},
    {RF_DSTALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    {RF_SCREEN, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
    {RF_EXCLUSION, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR},
};

void apply_culling(RenderFlags flags) {
  if (flags & RF_NOCULL) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace((flags & RF_CULLFRONT) ? GL_FRONT : GL_BACK);
}

void apply_depth(RenderFlags flags) {
  if (flags & RF_NODEPTHTEST) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthMask((flags & RF_NODEPTHWRITE) ? GL_FALSE : GL_TRUE);
  }
  glDepthFunc(GL_LESS);
}

// Blended layers are often drawn over geometry at the same depth, so they pass on equal depth.
void apply_blend(RenderFlags flags) {
  for (const BlendMode& mode : BLEND_MODES) {
    if (!(flags & mode.bit)) continue;
    glEnable(GL_BLEND);
    glBlendFunc(mode.source, mode.destination);
    glDepthFunc(GL_LEQUAL);
    if (mode.bit == RF_ALPHA) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0);
    }
    return;
  }
  glDisable(GL_BLEND);
}

void apply_stencil(RenderFlags flags) {
  if (!(flags & RF_STENCILDEC)) return;
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
}

}  // namespace

void apply_render_flags(RenderFlags flags) {
  apply_culling(flags);
  apply_depth(flags);
  glDisable(GL_ALPHA_TEST);
  apply_blend(flags);
  glShadeModel(GL_SMOOTH);
  apply_stencil(flags);
}
