// Generates, compiles and keeps the GLSL programs that stand for the fixed-function pipeline: only
// the stages a key asks for go into its source. Leans on gl/shader_program.h and gl/gl_procs.h.
#include "gl/ffp_program.h"

#include "gl/gl_procs.h"
#include "gl/shader_program.h"

#include <deque>
#include <string>

namespace {

// One name per FfpUniform, in its order.
const char* const UNIFORM_NAMES[FFP_UNIFORM_COUNT] = {
    "u_mvp",
    "u_modelview",
    "u_normal_matrix",
    "u_texture_matrix0",
    "u_texture_matrix1",
    "u_texture_matrix2",
    "u_texture_matrix3",
    "u_sampler0",
    "u_sampler1",
    "u_sampler2",
    "u_sampler3",
    "u_object_plane_s",
    "u_object_plane_t",
    "u_eye_plane_s",
    "u_eye_plane_t",
    "u_fog_colour",
    "u_fog_params",
    "u_alpha_reference",
    "u_light_position",
    "u_light_ambient",
    "u_light_diffuse",
    "u_light_specular",
    "u_light_attenuation",
    "u_scene_ambient",
    "u_material_ambient",
    "u_material_diffuse",
    "u_material_specular",
    "u_material_emission",
    "u_material_shininess",
    "u_point_size",
};

struct CachedProgram {
  ProgramKey key;
  FfpProgram program;
};

// A deque keeps the pointers handed out valid as programs are added.
struct FfpPrograms {
  std::deque<CachedProgram> built;
};
FfpPrograms programs;

bool uses_texture(CombineOp op) { return op != OP_PREVIOUS && op != OP_PREVIOUS_TIMES_COLOUR; }

// A unit that neither combines its texel nor exists needs no coordinates and no sample.
bool samples(const UnitKey& unit) {
  return unit.target != TARGET_NONE && (uses_texture(unit.rgb) || uses_texture(unit.alpha));
}

bool generates(const UnitKey& unit, TexGen gen) { return samples(unit) && unit.gen == gen && unit.gen_mask; }

bool any_unit_generates(const ProgramKey& key, TexGen gen) {
  for (const UnitKey& unit : key.unit)
    if (generates(unit, gen)) return true;
  return false;
}

bool needs_normal(const ProgramKey& key) {
  return key.lighting || any_unit_generates(key, TEXGEN_SPHERE_MAP) || any_unit_generates(key, TEXGEN_REFLECTION);
}

bool needs_eye_position(const ProgramKey& key) {
  return needs_normal(key) || key.fog != FOG_OFF || any_unit_generates(key, TEXGEN_EYE_LINEAR);
}

std::string unit_name(const char* prefix, int n) { return prefix + std::to_string(n); }

const char* sampler_type(UnitTarget target) {
  if (target == TARGET_3D) return "sampler3D";
  if (target == TARGET_CUBE) return "samplerCube";
  return "sampler2D";
}

// Light 0 on the front-and-back material with an infinite viewer, in the order the driver's own
// vertex program computes it: the positional light's distance comes from one reciprocal square
// root, and the products of light and material are taken before the lighting factors scale them.
const char LIGHTING_FUNCTION[] =
    "vec4 lit_colour(vec3 eye, vec3 n) {\n"
    "  vec3 l;\n"
    "  float attenuation = 1.0;\n"
    "  if (u_light_position.w == 0.0) {\n"
    "    l = normalize(u_light_position.xyz);\n"
    "  } else {\n"
    "    l = u_light_position.xyz - eye;\n"
    "    float inverse_distance = inversesqrt(dot(l, l));\n"
    "    l *= inverse_distance;\n"
    "    float light_distance = 1.0 / inverse_distance;\n"
    "    vec3 terms = vec3(inverse_distance * light_distance, light_distance, light_distance * light_distance);\n"
    "    attenuation = 1.0 / dot(u_light_attenuation, terms);\n"
    "  }\n"
    "  vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));\n"
    "  float nl = dot(n, l);\n"
    "  float nh = dot(n, h);\n"
    "  float specular = nl > 0.0 ? pow(max(nh, 0.0), u_material_shininess) : 0.0;\n"
    "  vec3 factors = vec3(1.0, max(nl, 0.0), specular) * attenuation;\n"
    "  vec3 c = u_material_emission.rgb + u_scene_ambient.rgb * u_material_ambient.rgb;\n"
    "  c = factors.x * (u_light_ambient.rgb * u_material_ambient.rgb) + c;\n"
    "  c = factors.y * (u_light_diffuse.rgb * u_material_diffuse.rgb) + c;\n"
    "  c += factors.z * (u_light_specular.rgb * u_material_specular.rgb);\n"
    "  return clamp(vec4(c, u_material_diffuse.a), 0.0, 1.0);\n"
    "}\n";

// The reflection of the eye's direction about the normal, as sphere and reflection maps take it.
const char REFLECTION_FUNCTION[] =
    "vec3 reflected(vec3 eye_direction, vec3 n) {\n"
    "  float nu = dot(n, eye_direction);\n"
    "  return -(nu + nu) * n + eye_direction;\n"
    "}\n";

// (r / m + 1/2) with m = 2 |r + (0, 0, 1)|.
const char SPHERE_MAP_FUNCTION[] =
    "vec2 sphere_map(vec3 r) {\n"
    "  vec3 r1 = r + vec3(0.0, 0.0, 1.0);\n"
    "  float inverse_m = inversesqrt(dot(r1, r1)) * 0.5;\n"
    "  return r.xy * inverse_m + 0.5;\n"
    "}\n";

void declare_vertex_interface(const ProgramKey& key, std::string& s) {
  s += "layout(location = 0) in vec4 a_position;\n";
  if (!key.lighting) s += "layout(location = 1) in vec4 a_colour;\n";
  if (needs_normal(key)) s += "layout(location = 2) in vec3 a_normal;\n";
  s += "uniform mat4 u_mvp;\n";
  if (needs_eye_position(key)) s += "uniform mat4 u_modelview;\n";
  if (needs_normal(key)) s += "uniform mat3 u_normal_matrix;\n";
  if (key.points) s += "uniform float u_point_size;\n";
  if (key.lighting)
    s += "uniform vec4 u_light_position, u_light_ambient, u_light_diffuse, u_light_specular;\n"
         "uniform vec3 u_light_attenuation;\n"
         "uniform vec4 u_scene_ambient, u_material_ambient, u_material_diffuse, u_material_specular;\n"
         "uniform vec4 u_material_emission;\n"
         "uniform float u_material_shininess;\n";
  if (any_unit_generates(key, TEXGEN_OBJECT_LINEAR)) s += "uniform vec4 u_object_plane_s, u_object_plane_t;\n";
  if (any_unit_generates(key, TEXGEN_EYE_LINEAR)) s += "uniform vec4 u_eye_plane_s, u_eye_plane_t;\n";
  for (int n = 0; n < FFP_UNITS; n++) {
    if (!samples(key.unit[n])) continue;
    s += "layout(location = " + std::to_string(ATTRIBUTE_TEXCOORD0 + n) + ") in vec4 a_texcoord" +
         std::to_string(n) + ";\n";
    s += "uniform mat4 u_texture_matrix" + std::to_string(n) + ";\n";
    s += "out vec4 v_texcoord" + std::to_string(n) + ";\n";
  }
  s += "out vec4 v_colour;\n";
  if (key.fog != FOG_OFF) s += "out float v_fog;\n";
  if (key.lighting) s += LIGHTING_FUNCTION;
  if (any_unit_generates(key, TEXGEN_SPHERE_MAP) || any_unit_generates(key, TEXGEN_REFLECTION))
    s += REFLECTION_FUNCTION;
  if (any_unit_generates(key, TEXGEN_SPHERE_MAP)) s += SPHERE_MAP_FUNCTION;
}

// The generated coordinates of one unit, over the vertex's own set.
void generate_coordinates(const UnitKey& unit, const std::string& coord, std::string& s) {
  uint8_t mask = unit.gen_mask;
  std::string s_out, t_out, r_out;
  switch (unit.gen) {
    case TEXGEN_NONE:
      return;
    case TEXGEN_SPHERE_MAP:
      s += "  vec2 " + coord + "_sphere = sphere_map(reflection);\n";
      s_out = coord + "_sphere.x";
      t_out = coord + "_sphere.y";
      break;
    case TEXGEN_OBJECT_LINEAR:
      s_out = "dot(a_position, u_object_plane_s)";
      t_out = "dot(a_position, u_object_plane_t)";
      break;
    case TEXGEN_EYE_LINEAR:
      s_out = "dot(eye, u_eye_plane_s)";
      t_out = "dot(eye, u_eye_plane_t)";
      break;
    case TEXGEN_REFLECTION:
      s_out = "reflection.x";
      t_out = "reflection.y";
      r_out = "reflection.z";
      break;
  }
  if (mask & GEN_S) s += "  " + coord + ".x = " + s_out + ";\n";
  if (mask & GEN_T) s += "  " + coord + ".y = " + t_out + ";\n";
  if ((mask & GEN_R) && !r_out.empty()) s += "  " + coord + ".z = " + r_out + ";\n";
}

std::string vertex_source(const ProgramKey& key) {
  std::string s;
  declare_vertex_interface(key, s);
  s += "void main() {\n"
       "  gl_Position = u_mvp * a_position;\n";
  if (needs_eye_position(key)) s += "  vec4 eye = u_modelview * a_position;\n";
  if (needs_normal(key)) {
    s += "  vec3 normal = u_normal_matrix * a_normal;\n";
    if (key.normalize) s += "  normal = normalize(normal);\n";
  }
  if (any_unit_generates(key, TEXGEN_SPHERE_MAP) || any_unit_generates(key, TEXGEN_REFLECTION))
    s += "  vec3 reflection = reflected(normalize(eye.xyz), normal);\n";
  // Colours leave the vertex stage clamped to 0..1, lit or not, as the compatibility context's do.
  s += key.lighting ? "  v_colour = lit_colour(eye.xyz, normal);\n" : "  v_colour = clamp(a_colour, 0.0, 1.0);\n";
  for (int n = 0; n < FFP_UNITS; n++) {
    if (!samples(key.unit[n])) continue;
    std::string coord = unit_name("coord", n);
    s += "  vec4 " + coord + " = a_texcoord" + std::to_string(n) + ";\n";
    generate_coordinates(key.unit[n], coord, s);
    s += "  v_texcoord" + std::to_string(n) + " = u_texture_matrix" + std::to_string(n) + " * " + coord + ";\n";
  }
  if (key.fog != FOG_OFF) s += "  v_fog = abs(eye.z);\n";
  if (key.points) s += "  gl_PointSize = u_point_size;\n";
  s += "}\n";
  return s;
}

// The texel of one unit: projective for 1D, 2D and 3D, by direction for cube maps; a 1D texture is
// a 2D one of height 1, read on its middle row.
std::string sample_expression(const UnitKey& unit, int n) {
  std::string sampler = unit_name("u_sampler", n);
  std::string coord = unit_name("v_texcoord", n);
  if (unit.target == TARGET_CUBE) return "texture(" + sampler + ", " + coord + ".xyz)";
  if (unit.target == TARGET_3D) return "textureProj(" + sampler + ", " + coord + ")";
  if (unit.target == TARGET_1D) {
    if (unit.clamp_border) return "texture_clamped(" + sampler + ", vec2(" + coord + ".x / " + coord + ".w, 0.5))";
    return "textureProj(" + sampler + ", vec3(" + coord + ".x, " + coord + ".w * 0.5, " + coord + ".w))";
  }
  if (unit.clamp_border) return "texture_clamped(" + sampler + ", " + coord + ".xy / " + coord + ".w)";
  return "textureProj(" + sampler + ", " + coord + ")";
}

// A combine step over previous p, texel t and colour c.
const char* combine_expression(CombineOp op) {
  switch (op) {
    case OP_TEXTURE:
      return "t";
    case OP_TEXTURE_TIMES_COLOUR:
      return "t * c";
    case OP_PREVIOUS:
      return "p";
    case OP_PREVIOUS_TIMES_TEXTURE:
      return "p * t";
    case OP_PREVIOUS_PLUS_TEXTURE:
      return "clamp(p + t, 0.0, 1.0)";
    case OP_PREVIOUS_PLUS_TEXTURE_SIGNED:
      return "clamp(p + t - 0.5, 0.0, 1.0)";
    case OP_MIX_BY_COLOUR_ALPHA:
      return "mix(t, p, c.a)";
    case OP_PREVIOUS_TIMES_COLOUR:
      return "p * c";
  }
  return "p";
}

// Products and mixes of values within 0..1 stay there; only the sums need clamping, so the others
// cost no instructions for it.
void combine_unit(const UnitKey& unit, int n, std::string& s) {
  s += "  {\n";
  if (samples(unit)) s += "    vec4 t = " + sample_expression(unit, n) + ";\n";
  s += "    vec4 p = previous;\n";
  std::string rgb = combine_expression(unit.rgb);
  std::string alpha = combine_expression(unit.alpha);
  if (unit.rgb == unit.alpha)
    s += "    previous = " + rgb + ";\n";
  else
    s += "    previous = vec4((" + rgb + ").rgb, (" + alpha + ").a);\n";
  s += "  }\n";
}

// Fog as the driver applies it: one multiply-add from the coordinate for linear fog (a scale of 1
// where start and end meet), a power of two for exponential fog (e^-x as 2^-(x log2 e)).
void apply_fog(FogMode fog, std::string& s) {
  if (fog == FOG_LINEAR) {
    s += "  float fog_range = u_fog_params.y - u_fog_params.x;\n"
         "  float fog_scale = fog_range == 0.0 ? 1.0 : -1.0 / fog_range;\n"
         "  float fog = clamp(v_fog * fog_scale + u_fog_params.y * -fog_scale, 0.0, 1.0);\n";
  } else {
    s += "  float fog = clamp(exp2(-(u_fog_params.z * 1.44269504 * v_fog)), 0.0, 1.0);\n";
  }
  s += "  previous.rgb = mix(u_fog_colour.rgb, previous.rgb, fog);\n";
}

// The comparison under which a fragment is discarded, made on the alpha and the reference as the
// 8-bit colour buffer stores them (rounded to nearest, ties to even), as the driver's own alpha test
// does: compared as floats, a fragment whose alpha rounds to the reference's byte may go the other way.
const char* alpha_failure(Comparison pass_when) {
  switch (pass_when) {
    case COMPARE_NEVER:
      return "true";
    case COMPARE_LESS:
      return "alpha_byte >= reference_byte";
    case COMPARE_EQUAL:
      return "alpha_byte != reference_byte";
    case COMPARE_LEQUAL:
      return "alpha_byte > reference_byte";
    case COMPARE_GREATER:
      return "alpha_byte <= reference_byte";
    case COMPARE_ALWAYS:
      break;
  }
  return "false";
}

void apply_alpha_test(Comparison pass_when, std::string& s) {
  s += "  float alpha_byte = roundEven(clamp(previous.a, 0.0, 1.0) * 255.0);\n"
       "  float reference_byte = roundEven(clamp(u_alpha_reference, 0.0, 1.0) * 255.0);\n";
  s += std::string("  if (") + alpha_failure(pass_when) + ") discard;\n";
}

std::string fragment_source(const ProgramKey& key) {
  std::string s = "in vec4 v_colour;\n";
  for (int n = 0; n < FFP_UNITS; n++) {
    if (!samples(key.unit[n])) continue;
    s += "in vec4 v_texcoord" + std::to_string(n) + ";\n";
    s += std::string("uniform ") + sampler_type(key.unit[n].target) + " u_sampler" + std::to_string(n) + ";\n";
  }
  if (key.fog != FOG_OFF) s += "in float v_fog;\nuniform vec4 u_fog_colour;\nuniform vec3 u_fog_params;\n";
  if (key.alpha_test != COMPARE_ALWAYS && key.alpha_test != COMPARE_NEVER) s += "uniform float u_alpha_reference;\n";
  s += "out vec4 fragment_colour;\n"
       "void main() {\n";
  if (key.alpha_test == COMPARE_NEVER) s += "  discard;\n";
  s += "  vec4 c = v_colour;\n"
       "  vec4 previous = c;\n";
  for (int n = 0; n < FFP_UNITS; n++)
    if (key.unit[n].target != TARGET_NONE) combine_unit(key.unit[n], n, s);
  if (key.fog != FOG_OFF) apply_fog(key.fog, s);
  if (key.alpha_test != COMPARE_ALWAYS && key.alpha_test != COMPARE_NEVER)
    apply_alpha_test(key.alpha_test, s);
  s += "  fragment_colour = previous;\n"
       "}\n";
  return s;
}

FfpProgram build(const ProgramKey& key) {
  std::string vs = vertex_source(key);
  std::string fs = fragment_source(key);
  FfpProgram built;
  built.program = build_shader_program("fixed-function", vs.c_str(), static_cast<int>(vs.size()), fs.c_str(),
                                       static_cast<int>(fs.size()));
  for (int u = 0; u < FFP_UNIFORM_COUNT; u++)
    built.location[u] = gl_get_uniform_location(built.program, UNIFORM_NAMES[u]);
  return built;
}

bool operator==(const UnitKey& a, const UnitKey& b) {
  return a.target == b.target && a.rgb == b.rgb && a.alpha == b.alpha && a.gen == b.gen &&
         a.gen_mask == b.gen_mask && a.clamp_border == b.clamp_border;
}

}  // namespace

bool operator==(const ProgramKey& a, const ProgramKey& b) {
  for (int n = 0; n < FFP_UNITS; n++)
    if (!(a.unit[n] == b.unit[n])) return false;
  return a.fog == b.fog && a.alpha_test == b.alpha_test && a.lighting == b.lighting && a.normalize == b.normalize &&
         a.points == b.points;
}

const FfpProgram* ffp_program(const ProgramKey& key) {
  for (const CachedProgram& cached : programs.built)
    if (cached.key == key) return &cached.program;
  programs.built.push_back({key, build(key)});
  return &programs.built.back().program;
}

void forget_ffp_programs() { programs.built.clear(); }
