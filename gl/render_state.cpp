// The raster switches, blending, masks, tests, scissor, viewport and clears as changes of the
// drawing state, which the next draw hands to the driver; clears and waits go to the driver at once.
// Leans on gl/pipeline.h.
#include "gl/render_state.h"

#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <cstring>

namespace {

// Only the record changes here. The texture and texgen cases edit the unit that is active at the
// time of the call, so select the unit first; the other switches are not per unit.
void set_switch(Switch which, bool on) {
  SavedState& s = change_state().saved;
  UnitRecord& unit = s.unit[s.active_unit];
  // Changes one bit and keeps its neighbours: from bits 5, turning bit 4 off leaves 1, and turning
  // it on again gives 5. Enabling one texture target therefore does not disable another on the
  // same unit.
  auto set_bit = [on](uint8_t& bits, uint8_t bit) { bits = on ? (bits | bit) : (bits & ~bit); };
  switch (which) {
    case SWITCH_BLEND: s.blend = on; break;
    case SWITCH_DEPTH_TEST: s.depth_test = on; break;
    case SWITCH_CULL_FACE: s.cull = on; break;
    case SWITCH_FOG: s.fog = on; break;
    case SWITCH_LIGHTING: s.lighting = on; break;
    case SWITCH_ALPHA_TEST: s.alpha_test = on; break;
    case SWITCH_SCISSOR_TEST: s.scissor_test = on; break;
    case SWITCH_LINE_SMOOTH: s.line_smooth = on; break;
    case SWITCH_TEXTURE_1D: set_bit(unit.enables, UNIT_1D); break;
    case SWITCH_TEXTURE_2D: set_bit(unit.enables, UNIT_2D); break;
    case SWITCH_TEXTURE_CUBE_MAP: set_bit(unit.enables, UNIT_CUBE); break;
    case SWITCH_TEXGEN_S: set_bit(unit.gen_enables, GEN_S); break;
    case SWITCH_TEXGEN_T: set_bit(unit.gen_enables, GEN_T); break;
  }
}

void set4(int* to, int a, int b, int c, int d) {
  to[0] = a;
  to[1] = b;
  to[2] = c;
  to[3] = d;
}

}  // namespace

void switch_on(Switch which) { set_switch(which, true); }
void switch_off(Switch which) { set_switch(which, false); }

// Stores the factors without turning blending on; that is SWITCH_BLEND. A later apply_render_flags
// with a blend bit replaces both factors.
void set_blend(BlendFactor source, BlendFactor destination) {
  PipelineRecord& r = change_state();
  r.blend_source = source;
  r.blend_destination = destination;
}

void set_colour_mask(bool red, bool green, bool blue, bool alpha) {
  bool* mask = change_state().colour_mask;
  mask[0] = red;
  mask[1] = green;
  mask[2] = blue;
  mask[3] = alpha;
}

// apply_render_flags rewrites the depth write and the comparison on every call, so a value set
// here lasts only if it is set afterwards.
void set_depth_write(bool on) { change_state().saved.depth_write = on; }
void set_depth_test(Comparison pass_when) { change_state().saved.depth_function = pass_when; }

void set_depth_range(double near_value, double far_value) {
  double* range = change_state().saved.depth_range;
  range[0] = near_value;
  range[1] = far_value;
}

void set_alpha_test(Comparison pass_when, float reference) {
  PipelineRecord& r = change_state();
  r.alpha_function = pass_when;
  r.alpha_reference = reference;
}

void set_scissor(int x, int y, int width, int height) { set4(change_state().scissor, x, y, width, height); }
void set_viewport_rect(int x, int y, int width, int height) {
  set4(change_state().saved.viewport, x, y, width, height);
}
// Answers from the record, so a viewport set but not yet handed to the driver is seen. The size is
// spelled out because rect is a pointer here and sizeof rect would give the pointer's size.
void read_viewport(int rect[4]) { memcpy(rect, current_state().saved.viewport, 4 * sizeof(int)); }

void set_clear_colour(float r, float g, float b, float a) {
  float* c = change_state().clear_colour;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

void read_clear_colour(float rgba[4]) { memcpy(rgba, current_state().clear_colour, 4 * sizeof(float)); }

// glClear obeys the driver's scissor and colour mask, which the setters above only record, so
// prepare_raster comes first.
void clear_colour_buffer() {
  prepare_raster();
  const float* c = current_state().clear_colour;
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The far plane: the depth the driver clears to unless told otherwise, as the layer never does.
void clear_depth_buffer() {
  // The depth write mask also governs this clear: with depth writes off, glClear leaves the depth
  // as it was.
  prepare_raster();
  glClear(GL_DEPTH_BUFFER_BIT);
}

void clear_colour_and_depth() {
  prepare_raster();
  const float* c = current_state().clear_colour;
  glClearColor(c[0], c[1], c[2], c[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void set_line_width(float width) { change_state().line_width = width; }

// Waiting draws must be submitted before glFinish, or the wait would not cover them; the streams
// are rewound only after it returns.
void finish_drawing() {
  submit_pending_draws();
  glFinish();
  rewind_streams();
}
