// GLSL for a program key, compiled on first use and kept in a small table by key.
// Leans on gl/shader_program.h for compiling and the shader entry points of gl/gl_procs.h.
#include "gl/ffp_program.h"

#include "gl/gl_procs.h"
#include "gl/shader_program.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const UNIFORM_NAMES[FFP_UNIFORM_COUNT] = {
    "u_mvp",           "u_modelview",      "u_normal_matrix",  "u_texture_matrix[0]", "u_texture_matrix[1]",
    "u_texture_matrix[2]", "u_texture_matrix[3]", "u_sampler0", "u_sampler1", "u_sampler2",
    "u_sampler3",      "u_object_plane_s", "u_object_plane_t", "u_eye_plane_s",    "u_eye_plane_t",
    "u_fog_colour",    "u_fog_params",     "u_alpha_reference", "u_light_position", "u_light_ambient",
    "u_light_diffuse", "u_light_specular", "u_light_attenuation", "u_scene_ambient", "u_material_ambient",
    "u_material_diffuse", "u_material_specular", "u_material_emission", "u_material_shininess", "u_point_size",
};

struct Entry {
  ProgramKey key;
  FfpProgram program;
};

std::vector<Entry*> programs;

bool unit_on(const ProgramKey& key, int n) { return key.unit[n].target != TARGET_NONE; }

bool needs_eye_position(const ProgramKey& key) {
  if (key.fog != FOG_OFF || key.lighting) return true;
  for (const UnitKey& u : key.unit)
    if (u.target != TARGET_NONE && u.gen_mask && u.gen != TEXGEN_OBJECT_LINEAR) return true;
  return false;
}

bool needs_normal(const ProgramKey& key) {
  if (key.lighting) return true;
  for (const UnitKey& u : key.unit)
    if (u.target != TARGET_NONE && u.gen_mask && (u.gen == TEXGEN_SPHERE_MAP || u.gen == TEXGEN_REFLECTION))
      return true;
  return false;
}

std::string n_(int n) { return std::to_string(n); }

// Generated coordinates replace the vertex's own in the masked components.
std::string texgen(const UnitKey& u, int n) {
  std::string t = "  vec4 tc" + n_(n) + " = a_texcoord" + n_(n) + ";\n";
  if (!u.gen_mask) return t;
  std::string g;
  switch (u.gen) {
    case TEXGEN_OBJECT_LINEAR:
      g = "vec4(dot(u_object_plane_s, a_position), dot(u_object_plane_t, a_position), 0.0, 1.0)";
      break;
    case TEXGEN_EYE_LINEAR: g = "vec4(dot(u_eye_plane_s, eye), dot(u_eye_plane_t, eye), 0.0, 1.0)"; break;
    case TEXGEN_SPHERE_MAP: g = "vec4(sphere_map(), 0.0, 1.0)"; break;
    case TEXGEN_REFLECTION: g = "vec4(reflect(normalize(eye.xyz), normal), 1.0)"; break;
    default: return t;
  }
  std::string mask;
  if (u.gen_mask & GEN_S) t += "  tc" + n_(n) + ".s = (" + g + ").s;\n";
  if (u.gen_mask & GEN_T) t += "  tc" + n_(n) + ".t = (" + g + ").t;\n";
  if (u.gen_mask & GEN_R) t += "  tc" + n_(n) + ".p = (" + g + ").p;\n";
  return t;
}

std::string vertex_source(const ProgramKey& key) {
  std::string s =
      "layout(location = 0) in vec4 a_position;\n"
      "layout(location = 1) in vec4 a_colour;\n"
      "layout(location = 2) in vec3 a_normal;\n"
      "layout(location = 3) in vec4 a_texcoord0;\n"
      "layout(location = 4) in vec4 a_texcoord1;\n"
      "layout(location = 5) in vec4 a_texcoord2;\n"
      "layout(location = 6) in vec4 a_texcoord3;\n"
      "uniform mat4 u_mvp;\nuniform mat4 u_modelview;\nuniform mat3 u_normal_matrix;\n"
      "uniform mat4 u_texture_matrix[4];\n"
      "uniform vec4 u_object_plane_s, u_object_plane_t, u_eye_plane_s, u_eye_plane_t;\n"
      "uniform vec4 u_light_position, u_light_ambient, u_light_diffuse, u_light_specular, u_scene_ambient;\n"
      "uniform vec3 u_light_attenuation;\n"
      "uniform vec4 u_material_ambient, u_material_diffuse, u_material_specular, u_material_emission;\n"
      "uniform float u_material_shininess;\nuniform float u_point_size;\n"
      "out vec4 v_colour;\nout float v_fog;\nout vec4 v_texcoord[4];\n"
      "vec4 eye;\nvec3 normal;\n"
      "vec2 sphere_map() {\n"
      "  vec3 r = reflect(normalize(eye.xyz), normal);\n"
      "  float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));\n"
      "  return r.xy / m + 0.5;\n"
      "}\n"
      "vec4 lit() {\n"
      "  vec3 l = u_light_position.w == 0.0 ? normalize(u_light_position.xyz)\n"
      "                                     : normalize(u_light_position.xyz - eye.xyz);\n"
      "  float d = length(u_light_position.xyz - eye.xyz);\n"
      "  float att = u_light_position.w == 0.0 ? 1.0\n"
      "      : 1.0 / (u_light_attenuation.x + u_light_attenuation.y * d + u_light_attenuation.z * d * d);\n"
      "  float nl = max(dot(normal, l), 0.0);\n"
      "  vec3 c = u_material_emission.rgb + u_scene_ambient.rgb * u_material_ambient.rgb;\n"
      "  vec3 light = u_light_ambient.rgb * u_material_ambient.rgb + nl * u_light_diffuse.rgb * u_material_diffuse.rgb;\n"
      "  if (nl > 0.0) {\n"
      "    vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));\n"
      "    float nh = max(dot(normal, h), 0.0);\n"
      "    light += (u_material_shininess == 0.0 ? 1.0 : pow(nh, u_material_shininess)) *\n"
      "             u_light_specular.rgb * u_material_specular.rgb;\n"
      "  }\n"
      "  return vec4(c + att * light, u_material_diffuse.a);\n"
      "}\n"
      "void main() {\n"
      "  gl_Position = u_mvp * a_position;\n";
  if (needs_eye_position(key)) s += "  eye = u_modelview * a_position;\n";
  if (needs_normal(key))
    s += key.normalize ? "  normal = normalize(u_normal_matrix * a_normal);\n" : "  normal = u_normal_matrix * a_normal;\n";
  s += key.lighting ? "  v_colour = clamp(lit(), 0.0, 1.0);\n" : "  v_colour = clamp(a_colour, 0.0, 1.0);\n";
  s += key.fog != FOG_OFF ? "  v_fog = abs(eye.z);\n" : "  v_fog = 0.0;\n";
  for (int n = 0; n < FFP_UNITS; n++) {
    if (!unit_on(key, n)) {
      s += "  v_texcoord[" + n_(n) + "] = vec4(0.0);\n";
      continue;
    }
    s += texgen(key.unit[n], n);
    s += "  v_texcoord[" + n_(n) + "] = u_texture_matrix[" + n_(n) + "] * tc" + n_(n) + ";\n";
  }
  if (key.points) s += "  gl_PointSize = u_point_size;\n";
  return s + "}\n";
}

const char* SAMPLER_TYPES[] = {"", "sampler2D", "sampler2D", "sampler3D", "samplerCube"};

std::string sample(const UnitKey& u, int n) {
  std::string c = "v_texcoord[" + n_(n) + "]", s = "u_sampler" + n_(n);
  switch (u.target) {
    case TARGET_1D: return "texture(" + s + ", vec2(" + c + ".s / " + c + ".q, 0.5))";
    case TARGET_3D: return "texture(" + s + ", " + c + ".stp / " + c + ".q)";
    case TARGET_CUBE: return "texture(" + s + ", " + c + ".stp)";
    default:
      if (u.clamp_border) return "texture_clamped(" + s + ", " + c + ".st / " + c + ".q)";
      return "texture(" + s + ", " + c + ".st / " + c + ".q)";
  }
}

std::string combine(CombineOp op, const char* swizzle) {
  std::string p = std::string("previous") + swizzle, t = std::string("tex") + swizzle,
              c = std::string("v_colour") + swizzle;
  switch (op) {
    case OP_TEXTURE: return t;
    case OP_TEXTURE_TIMES_COLOUR: return t + " * " + c;
    case OP_PREVIOUS: return p;
    case OP_PREVIOUS_TIMES_TEXTURE: return p + " * " + t;
    case OP_PREVIOUS_PLUS_TEXTURE: return p + " + " + t;
    case OP_PREVIOUS_PLUS_TEXTURE_SIGNED: return p + " + " + t + " - 0.5";
    case OP_MIX_BY_COLOUR_ALPHA: return p + " * v_colour.a + " + t + " * (1.0 - v_colour.a)";
    case OP_PREVIOUS_TIMES_COLOUR: return p + " * " + c;
  }
  return p;
}

const char* COMPARE_OPERATORS[] = {"", "<", "==", "<=", ">", ""};

std::string fragment_source(const ProgramKey& key) {
  std::string s =
      "in vec4 v_colour;\nin float v_fog;\nin vec4 v_texcoord[4];\n"
      "uniform vec4 u_fog_colour;\nuniform vec3 u_fog_params;\nuniform float u_alpha_reference;\n"
      "out vec4 fragment;\n";
  for (int n = 0; n < FFP_UNITS; n++)
    if (unit_on(key, n)) s += std::string("uniform ") + SAMPLER_TYPES[key.unit[n].target] + " u_sampler" + n_(n) + ";\n";
  s += "void main() {\n  vec4 previous = v_colour;\n  vec4 tex;\n";
  for (int n = 0; n < FFP_UNITS; n++) {
    if (!unit_on(key, n)) continue;
    const UnitKey& u = key.unit[n];
    s += "  tex = " + sample(u, n) + ";\n";
    s += "  previous = clamp(vec4(" + combine(u.rgb, ".rgb") + ", " + combine(u.alpha, ".a") + "), 0.0, 1.0);\n";
  }
  if (key.alpha_test == COMPARE_NEVER) s += "  discard;\n";
  else if (key.alpha_test != COMPARE_ALWAYS)
    s += std::string("  if (!(previous.a ") + COMPARE_OPERATORS[key.alpha_test] + " u_alpha_reference)) discard;\n";
  if (key.fog == FOG_LINEAR)
    s += "  float f = clamp((u_fog_params.y - v_fog) / (u_fog_params.y - u_fog_params.x), 0.0, 1.0);\n";
  if (key.fog == FOG_EXP) s += "  float f = clamp(exp(-u_fog_params.z * v_fog), 0.0, 1.0);\n";
  if (key.fog != FOG_OFF) s += "  previous.rgb = mix(u_fog_colour.rgb, previous.rgb, f);\n";
  return s + "  fragment = previous;\n}\n";
}

FfpProgram build(const ProgramKey& key) {
  std::string vs = vertex_source(key), fs = fragment_source(key);
  FfpProgram p;
  p.program = build_shader_program("fixed function", vs.c_str(), static_cast<int>(vs.size()), fs.c_str(),
                                   static_cast<int>(fs.size()));
  for (int u = 0; u < FFP_UNIFORM_COUNT; u++) p.location[u] = gl_get_uniform_location(p.program, UNIFORM_NAMES[u]);
  return p;
}

}  // namespace

bool operator==(const ProgramKey& a, const ProgramKey& b) {
  for (int n = 0; n < FFP_UNITS; n++) {
    const UnitKey &x = a.unit[n], &y = b.unit[n];
    if (x.target != y.target || x.rgb != y.rgb || x.alpha != y.alpha || x.gen != y.gen || x.gen_mask != y.gen_mask ||
        x.clamp_border != y.clamp_border)
      return false;
  }
  return a.fog == b.fog && a.alpha_test == b.alpha_test && a.lighting == b.lighting && a.normalize == b.normalize &&
         a.points == b.points;
}

const FfpProgram* ffp_program(const ProgramKey& key) {
  for (Entry* e : programs)
    if (e->key == key) return &e->program;
  Entry* e = new Entry{key, build(key)};
  programs.push_back(e);
  return &e->program;
}

void forget_ffp_programs() {
  for (Entry* e : programs) delete e;
  programs.clear();
}
