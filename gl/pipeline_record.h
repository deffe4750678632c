// The render layer's whole drawing state as one record: what the fixed-function pipeline kept
// (texture units and their combine operations, coordinate generation, fog, light 0 and the material,
// the alpha test, the current vertex attributes) and the raster state every context kind has. A
// stack of saved records stands in for the attribute stack, restoring what it restored.
// Leans on gl/ffp_program.h for the program key; no GL.
#pragma once

#include "gl/ffp_program.h"
#include "gl/render_state.h"

// Target enable bits of a unit; the highest one enabled is the one sampled.
constexpr uint8_t UNIT_1D = 1, UNIT_2D = 2, UNIT_3D = 4, UNIT_CUBE = 8;
constexpr int TARGET_KINDS = 4;  // 1D, 2D, 3D, cube: the index of a bound name
constexpr int RECORD_UNITS = 8;  // units a caller may select; the programs sample the first four

struct UnitRecord {
  uint8_t enables;
  unsigned int bound[TARGET_KINDS];
  CombineOp rgb;
  CombineOp alpha;
  TexGen gen;
  uint8_t gen_enables;  // GEN_S | GEN_T | GEN_R
};

struct LightRecord {
  bool on;
  float position[4];  // eye space
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float attenuation[3];
};

struct MaterialRecord {
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float emission[4];
  float shininess;
};

// What a state push saves and its pop restores: everything but the blend factors, the alpha
// function, the colour mask, the clear colour, the scissor box and the line width.
struct SavedState {
  float colour[4];
  float normal[3];
  float texcoord[FFP_UNITS][4];
  UnitRecord unit[RECORD_UNITS];
  int active_unit;
  bool blend, depth_test, cull, fog, lighting, alpha_test, scissor_test, line_smooth, normalize, stencil_test;
  bool cull_front;  // else the back faces are culled
  bool depth_write;
  Comparison depth_function;
  int viewport[4];
  double depth_range[2];
  FogMode fog_mode;
  float fog_colour[4];
  float fog_start, fog_end, fog_density;
  LightRecord light;
  MaterialRecord material;
  bool stencil_decrement;  // test always passing, reference 1, depth-pass decrement
};

struct PipelineRecord {
  SavedState saved;
  BlendFactor blend_source, blend_destination;
  Comparison alpha_function;
  float alpha_reference;
  bool colour_mask[4];
  float clear_colour[4];
  int scissor[4];
  float line_width;
  float point_size;
};

// A context's state when it is made: as the fixed-function pipeline starts, viewport aside.
void default_record(PipelineRecord* record);
// Push saves the record's saved part; pop restores it. A push on a full stack or a pop of an empty
// one is ignored, as the driver ignores them. Depth is how many saves are held.
constexpr int RECORD_STACK_DEPTH = 16;
struct RecordStack {
  SavedState saved[RECORD_STACK_DEPTH];
  int depth;
};
void push_record(RecordStack* stack, const PipelineRecord* record);
void pop_record(RecordStack* stack, PipelineRecord* record);

// The unit's sampled target: the highest enabled one, cube maps only where they are supported.
UnitTarget unit_target(const UnitRecord& unit);
// The program a draw in this state goes through. clamp_border[n]: whether the texture unit n samples
// takes GL_CLAMP's border (a linear filter that clamps); points: the draw is of points.
ProgramKey program_key(const PipelineRecord& record, const bool clamp_border[FFP_UNITS], bool points);
