// Turns the raster bits of a RenderFlags word into the drawing state: culling, depth, alpha test,
// the blend mode and the stencil decrement.
// Leans on gl/pipeline.h; the sampling bits are read by the texture binds.
#include "gl/render_flags.h"

#include "gl/pipeline.h"

namespace {

struct BlendMode {
  RenderFlags bit;
  BlendFactor source;
  BlendFactor destination;
};

// Priority order: when several blend bits are set, the first one listed wins.
constexpr BlendMode BLEND_MODES[] = {
    {RF_ADD, BLEND_ONE, BLEND_ONE},
    {RF_MULINV, BLEND_ZERO, BLEND_ONE_MINUS_SRC_COLOUR},
    {RF_INVDST, BLEND_ONE_MINUS_DST_COLOUR, BLEND_ZERO},
    {RF_MUL, BLEND_ZERO, BLEND_SRC_COLOUR},
    {RF_ALPHA, BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA},
    {RF_INVALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLEND_SRC_ALPHA},
    {RF_INVDSTALPHA, BLEND_ONE_MINUS_DST_ALPHA, BLEND_DST_ALPHA},
    {RF_DSTALPHA, BLEND_DST_ALPHA, BLEND_ONE_MINUS_DST_ALPHA},
    {RF_SCREEN, BLEND_ONE, BLEND_ONE_MINUS_SRC_COLOUR},
    {RF_EXCLUSION, BLEND_ONE_MINUS_DST_COLOUR, BLEND_ONE_MINUS_SRC_COLOUR},
};

void apply_culling(SavedState& s, RenderFlags flags) {
  s.cull = !(flags & RF_NOCULL);
  if (s.cull) s.cull_front = (flags & RF_CULLFRONT) != 0;
}

void apply_depth(SavedState& s, RenderFlags flags) {
  s.depth_test = !(flags & RF_NODEPTHTEST);
  s.depth_write = !(flags & (RF_NODEPTHTEST | RF_NODEPTHWRITE));
  s.depth_function = COMPARE_LESS;
}

// Blended layers are often drawn over geometry at the same depth, so they pass on equal depth.
void apply_blend(PipelineRecord& r, RenderFlags flags) {
  for (const BlendMode& mode : BLEND_MODES) {
    if (!(flags & mode.bit)) continue;
    r.saved.blend = true;
    r.blend_source = mode.source;
    r.blend_destination = mode.destination;
    r.saved.depth_function = COMPARE_LEQUAL;
    if (mode.bit == RF_ALPHA) {
      r.saved.alpha_test = true;
      r.alpha_function = COMPARE_GREATER;
      r.alpha_reference = 0;
    }
    return;
  }
  r.saved.blend = false;
}

}  // namespace

void apply_render_flags(RenderFlags flags) {
  PipelineRecord& r = change_state();
  apply_culling(r.saved, flags);
  apply_depth(r.saved, flags);
  r.saved.alpha_test = false;
  apply_blend(r, flags);
  if (flags & RF_STENCILDEC) {
    r.saved.stencil_test = true;
    r.saved.stencil_decrement = true;
  }
}
