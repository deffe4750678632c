// The drawing state's defaults, its save stack and the program key a draw in it needs.
// Leans on gl/pipeline_record.h only; no GL.
#include "gl/pipeline_record.h"

#include <cstring>

namespace {

void set4(float* to, float a, float b, float c, float d) {
  to[0] = a;
  to[1] = b;
  to[2] = c;
  to[3] = d;
}

void default_unit(UnitRecord* unit) {
  *unit = UnitRecord{};
  unit->rgb = OP_TEXTURE_TIMES_COLOUR;
  unit->alpha = OP_TEXTURE_TIMES_COLOUR;
}

// The zero w in position makes the light directional, shining along z in eye space. The light's on
// flag stays false from the value-initialisation, so lighting needs both switches set before
// program_key asks for it.
void default_lighting(SavedState* s) {
  s->light = LightRecord{};
  set4(s->light.position, 0, 0, 1, 0);
  set4(s->light.ambient, 0, 0, 0, 1);
  set4(s->light.diffuse, 1, 1, 1, 1);
  set4(s->light.specular, 1, 1, 1, 1);
  s->light.attenuation[0] = 1;
  set4(s->material.ambient, 0.2f, 0.2f, 0.2f, 1);
  set4(s->material.diffuse, 0.8f, 0.8f, 0.8f, 1);
  set4(s->material.specular, 0, 0, 0, 1);
  set4(s->material.emission, 0, 0, 0, 1);
  s->material.shininess = 0;
}

// Coordinate generation and fog matter only where a unit samples and fog is on.
UnitKey unit_key(const UnitRecord& unit, bool clamp_border) {
  // Fields left at zero keep keys equal for units that sample alike: a unit without a target
  // returns before its combine operations are read, so leftovers there never call for another
  // program.
  UnitKey key = {};
  key.target = unit_target(unit);
  if (key.target == TARGET_NONE) return key;
  key.rgb = unit.rgb;
  key.alpha = unit.alpha;
  if (unit.gen != TEXGEN_NONE && unit.gen_enables) {
    key.gen = unit.gen;
    key.gen_mask = unit.gen_enables;
  }
  key.clamp_border = clamp_border && key.target == TARGET_2D;
  return key;
}

}  // namespace

void default_record(PipelineRecord* record) {
  *record = PipelineRecord{};
  SavedState* s = &record->saved;
  set4(s->colour, 1, 1, 1, 1);
  s->normal[2] = 1;
  for (float* t : s->texcoord) set4(t, 0, 0, 0, 1);
  for (UnitRecord& unit : s->unit) default_unit(&unit);
  s->depth_write = true;
  s->depth_function = COMPARE_LESS;
  s->depth_range[1] = 1;
  s->fog_mode = FOG_EXP;
  s->fog_end = 1;
  s->fog_density = 1;
  default_lighting(s);
  record->blend_source = BLEND_ONE;
  record->blend_destination = BLEND_ZERO;
  record->alpha_function = COMPARE_ALWAYS;
  for (bool& on : record->colour_mask) on = true;
  record->line_width = 1;
  record->point_size = 1;
}

void push_record(RecordStack* stack, const PipelineRecord* record) {
  if (stack->depth >= RECORD_STACK_DEPTH) return;
  // The depth is also the next free slot: push writes and then raises it, pop lowers it and then
  // reads.
  stack->saved[stack->depth++] = record->saved;
}

void pop_record(RecordStack* stack, PipelineRecord* record) {
  if (stack->depth == 0) return;
  record->saved = stack->saved[--stack->depth];
}

// Tested from the highest bit down, so enables of 10 (UNIT_2D and UNIT_CUBE) give TARGET_CUBE.
UnitTarget unit_target(const UnitRecord& unit) {
  if (unit.enables & UNIT_CUBE) return TARGET_CUBE;
  if (unit.enables & UNIT_3D) return TARGET_3D;
  if (unit.enables & UNIT_2D) return TARGET_2D;
  if (unit.enables & UNIT_1D) return TARGET_1D;
  return TARGET_NONE;
}

ProgramKey program_key(const PipelineRecord& record, const bool clamp_border[FFP_UNITS], bool points) {
  const SavedState& s = record.saved;
  ProgramKey key = {};
  for (int n = 0; n < FFP_UNITS; n++) key.unit[n] = unit_key(s.unit[n], clamp_border[n]);
  key.fog = s.fog ? s.fog_mode : FOG_OFF;
  // With the test off the function is dropped from the key, so such draws share a program with
  // those whose test always passes.
  key.alpha_test = s.alpha_test ? record.alpha_function : COMPARE_ALWAYS;
  key.lighting = s.lighting && s.light.on;
  // Reads key.lighting, so it must follow the line that sets it. Unlit draws drop the normalize
  // switch unless the loop below puts it back.
  key.normalize = s.normalize && key.lighting;
  // Sphere map and reflection coordinates depend on the normal even when unlit. The keys are
  // checked rather than the records, so a unit that samples nothing has no say.
  for (const UnitKey& unit : key.unit)
    if (unit.gen == TEXGEN_SPHERE_MAP || unit.gen == TEXGEN_REFLECTION) key.normalize = s.normalize;
  key.points = points;
  return key;
}
