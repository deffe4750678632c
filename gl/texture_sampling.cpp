// Sampling set-up from the sampling bits of a flag word: filter ladder, wrap, coordinate generation.
// Leans on gl/pipeline.h; the filters and wraps are the parameters of the texture bound on the
// active unit, the generation is the unit's state.
#include "gl/texture.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

int cube_maps_supported = 0;

namespace {

GLint minification_filter(RenderFlags f) {
  bool nearest = f & RF_NEAREST;
  if (f & RF_NOMIPMAP) return nearest ? GL_NEAREST : GL_LINEAR;
  if (f & RF_TRILINEAR) return nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
  return nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
}

// GL_CLAMP, which only the compatibility context has, is a clamp to the edge whose linear filter
// also takes in the border; the programs add the border's share.
void set_filters(RenderFlags f) {
  if ((f & RF_CUBEMAP) && cube_maps_supported) {
    set_texture_sampling(3, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    return;
  }
  set_texture_sampling(1, minification_filter(f), (f & RF_NEAREST) ? GL_NEAREST : GL_LINEAR,
                       (f & RF_CLAMP) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  note_clamp_border(current_state().saved.unit[current_state().saved.active_unit].bound[1],
                    (f & RF_CLAMP) && !(f & RF_NEAREST));
}

// The first matching bit wins: sphere map, object linear, eye linear, then reflection map.
void set_generation(RenderFlags f) {
  SavedState& s = change_state().saved;
  UnitRecord& unit = s.unit[s.active_unit];
  unit.gen_enables = GEN_S | GEN_T;
  if (f & RF_SPHEREMAP) {
    unit.gen = TEXGEN_SPHERE_MAP;
  } else if (f & RF_OBJECTLINEAR) {
    unit.gen = TEXGEN_OBJECT_LINEAR;
  } else if (f & RF_EYELINEAR) {
    unit.gen = TEXGEN_EYE_LINEAR;
  } else if (f & RF_CUBEMAP) {
    unit.gen = TEXGEN_REFLECTION;
    unit.gen_enables = GEN_S | GEN_T | GEN_R;
  } else {
    unit.gen_enables = 0;
  }
}

}  // namespace

void apply_texture_sampling(RenderFlags flags) {
  RenderFlags f = flags & texture_sampling_mask;
  set_filters(f);
  set_generation(f);
}
