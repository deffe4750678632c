// The shader programs that stand for the fixed-function pipeline: one program per distinct key
// (texture units and their combine operations, coordinate generation, the GL_CLAMP border, fog,
// alpha test and lighting), generated as GLSL from the key, compiled on first use and kept.
// Leans on gl/render_state.h for comparisons; gl/ffp_program.cpp generates and compiles.
#pragma once

#include "gl/render_state.h"

#include <cstdint>

// Vertex attribute locations shared by every program of the render layer.
enum VertexAttribute {
  ATTRIBUTE_POSITION = 0,  // vec4
  ATTRIBUTE_COLOUR = 1,    // vec4
  ATTRIBUTE_NORMAL = 2,    // vec3
  ATTRIBUTE_TEXCOORD0 = 3, // vec4; set n at ATTRIBUTE_TEXCOORD0 + n
};

constexpr int FFP_UNITS = 4;

// What a unit samples. 1D textures are 2D textures of height 1 (OpenGL ES has no 1D textures),
// sampled at t = 0.5.
enum UnitTarget : uint8_t { TARGET_NONE, TARGET_1D, TARGET_2D, TARGET_3D, TARGET_CUBE };

// One combine step of a unit, for RGB or for alpha; "previous" is the unit below's result (the
// vertex colour on unit 0), "colour" the interpolated vertex colour. Each result is clamped to 0..1.
enum CombineOp : uint8_t {
  OP_TEXTURE,                      // texture
  OP_TEXTURE_TIMES_COLOUR,         // texture * colour
  OP_PREVIOUS,                     // previous, texture ignored
  OP_PREVIOUS_TIMES_TEXTURE,       // previous * texture
  OP_PREVIOUS_PLUS_TEXTURE,        // previous + texture
  OP_PREVIOUS_PLUS_TEXTURE_SIGNED, // previous + texture - 0.5
  OP_MIX_BY_COLOUR_ALPHA,          // previous * colour.a + texture * (1 - colour.a)
  OP_PREVIOUS_TIMES_COLOUR,        // previous * colour
};

// Generation of texture coordinates, in place of the vertex's own for the coordinates in gen_mask.
enum TexGen : uint8_t { TEXGEN_NONE, TEXGEN_SPHERE_MAP, TEXGEN_OBJECT_LINEAR, TEXGEN_EYE_LINEAR, TEXGEN_REFLECTION };
constexpr uint8_t GEN_S = 1, GEN_T = 2, GEN_R = 4;

enum FogMode : uint8_t { FOG_OFF, FOG_LINEAR, FOG_EXP };

struct UnitKey {
  UnitTarget target;     // TARGET_NONE: the unit passes "previous" on
  CombineOp rgb;
  CombineOp alpha;
  TexGen gen;
  uint8_t gen_mask;      // GEN_S | GEN_T | GEN_R
  bool clamp_border;     // sample through texture_clamped (GL_CLAMP with a linear filter)
};

struct ProgramKey {
  UnitKey unit[FFP_UNITS];
  FogMode fog;
  Comparison alpha_test;  // COMPARE_ALWAYS: no test
  bool lighting;          // light 0 and the material, per vertex, in place of the vertex colour
  bool normalize;         // normals renormalised after the modelview
  bool points;            // the draw is of points: gl_PointSize from the uniform
};

bool operator==(const ProgramKey& a, const ProgramKey& b);

// Uniforms a program may have; a location is -1 where the program does not use one.
enum FfpUniform {
  U_MVP,                 // mat4: projection * modelview
  U_MODELVIEW,           // mat4
  U_NORMAL_MATRIX,       // mat3: inverse transpose of the modelview's upper 3 x 3
  U_TEXTURE_MATRIX0,     // mat4 per unit, U_TEXTURE_MATRIX0 + n
  U_TEXTURE_MATRIX3 = U_TEXTURE_MATRIX0 + 3,
  U_SAMPLER0,            // int per unit, U_SAMPLER0 + n: the unit's number
  U_SAMPLER3 = U_SAMPLER0 + 3,
  U_OBJECT_PLANE_S,      // vec4, object-linear generation
  U_OBJECT_PLANE_T,
  U_EYE_PLANE_S,         // vec4, eye-linear generation (eye space)
  U_EYE_PLANE_T,
  U_FOG_COLOUR,          // vec4
  U_FOG_PARAMS,          // vec3: start, end, density
  U_ALPHA_REFERENCE,     // float
  U_LIGHT_POSITION,      // vec4, eye space
  U_LIGHT_AMBIENT,       // vec4
  U_LIGHT_DIFFUSE,
  U_LIGHT_SPECULAR,
  U_LIGHT_ATTENUATION,   // vec3: constant, linear, quadratic
  U_SCENE_AMBIENT,       // vec4: the light model's ambient
  U_MATERIAL_AMBIENT,    // vec4, front and back alike
  U_MATERIAL_DIFFUSE,
  U_MATERIAL_SPECULAR,
  U_MATERIAL_EMISSION,
  U_MATERIAL_SHININESS,  // float
  U_POINT_SIZE,          // float
  FFP_UNIFORM_COUNT
};

struct FfpProgram {
  unsigned int program;
  int location[FFP_UNIFORM_COUNT];
};

// The key's program, built on first use; the same pointer for equal keys while the context lives.
// A program that does not build is fatal, with the driver's log.
const FfpProgram* ffp_program(const ProgramKey& key);
// Forgets every program (the context that held them is gone); the next call builds afresh.
void forget_ffp_programs();
