// The layer programs' uniforms from a draw's state, with what each program last received kept so
// that unchanged values cost no driver call: most draws of a frame change only a matrix or two.
// Leans on gl/draw_state.h, gl/ffp_program.h and core/matrix4.h.
#include "gl/draw_state.h"

#include "core/matrix4.h"
#include "gl/ffp_program.h"
#include "gl/gl_procs.h"

#include <cstring>
#include <unordered_map>

namespace {

enum UniformShape { VEC1, VEC3, VEC4, MAT3, MAT4, SAMPLER };

// The last values sent for each uniform of one program, with room for the largest shape, a 4 x 4
// matrix. known tells a value that was sent from an entry still empty.
struct Sent {
  float value[FFP_UNIFORM_COUNT][16];
  bool known[FFP_UNIFORM_COUNT];
};

// Keyed by the program's address, so entries are valid only while the driver's program keeps its
// uniform values; forget_uploaded_uniforms empties them.
std::unordered_map<const FfpProgram*, Sent> sent;

const float OBJECT_PLANE_S[4] = {1, 0, 0, 0};
// Takes t from z, while the eye plane below takes it from y: the point (2, 5, 7) gives s = 2, t =
// 7 in object space and s = 2, t = 5 in eye space.
const float OBJECT_PLANE_T[4] = {0, 0, 1, 0};
const float EYE_PLANE_S[4] = {1, 0, 0, 0};
const float EYE_PLANE_T[4] = {0, 1, 0, 0};
const float SCENE_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1};

// Floats per shape, indexed by UniformShape, so the two must keep the same order.
constexpr int COUNTS[] = {1, 3, 4, 9, 16, 1};

// The glUniform calls write to the program in use, so p has to be that program here.
void send(const FfpProgram* p, Sent& s, int u, UniformShape shape, const float* v) {
  int location = p->location[u];
  // A negative location means that the linked program has no such active uniform.
  if (location < 0) return;
  size_t bytes = COUNTS[shape] * sizeof(float);
  // Compares bytes, not numbers: 0 and -0 differ and merely cost another call.
  if (s.known[u] && memcmp(s.value[u], v, bytes) == 0) return;
  memcpy(s.value[u], v, bytes);
  s.known[u] = true;
  switch (shape) {
    case VEC1: glUniform1f(location, v[0]); break;
    case VEC3: glUniform3fv(location, 1, v); break;
    case VEC4: glUniform4fv(location, 1, v); break;
    case MAT3: glUniformMatrix3fv(location, 1, GL_FALSE, v); break;
    case MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
    // The unit number travels as a float so that samplers share the same cache; such small
    // integers convert exactly.
    case SAMPLER: glUniform1i(location, static_cast<int>(v[0])); break;
  }
}

// The inverse transpose of the modelview's upper 3 x 3, which carries normals into eye space.
void normal_matrix(const float* mv, float out[9]) {
  float inverse[16];
  memcpy(inverse, mv, sizeof inverse);
  invert_matrix4(inverse);
  // Both matrices are stored by columns, so reading the inverse at row * 4 + column transposes it:
  // out[3], row 0 of column 1, takes inverse[1], row 1 of column 0.
  for (int row = 0; row < 3; row++)
    for (int column = 0; column < 3; column++) out[column * 3 + row] = inverse[row * 4 + column];
}

void send_transforms(const FfpProgram* p, Sent& s, const DrawState& d) {
  // send would skip a missing uniform too, but only after the product had been computed; the
  // normal matrix is guarded likewise.
  if (p->location[U_MVP] >= 0) {
    float mvp[16];
    multiply_matrix4(mvp, d.projection, d.modelview);
    send(p, s, U_MVP, MAT4, mvp);
  }
  send(p, s, U_MODELVIEW, MAT4, d.modelview);
  if (p->location[U_NORMAL_MATRIX] >= 0) {
    float normals[9];
    normal_matrix(d.modelview, normals);
    send(p, s, U_NORMAL_MATRIX, MAT3, normals);
  }
  for (int n = 0; n < FFP_UNITS; n++) {
    // Adding n relies on the texture matrix and sampler enumerators each being consecutive for all
    // FFP_UNITS units.
    send(p, s, U_TEXTURE_MATRIX0 + n, MAT4, d.texture[n]);
    const float unit = static_cast<float>(n);
    send(p, s, U_SAMPLER0 + n, SAMPLER, &unit);
  }
}

void send_shading(const FfpProgram* p, Sent& s, const PipelineRecord& r) {
  const SavedState& st = r.saved;
  const float fog[3] = {st.fog_start, st.fog_end, st.fog_density};
  send(p, s, U_OBJECT_PLANE_S, VEC4, OBJECT_PLANE_S);
  send(p, s, U_OBJECT_PLANE_T, VEC4, OBJECT_PLANE_T);
  send(p, s, U_EYE_PLANE_S, VEC4, EYE_PLANE_S);
  send(p, s, U_EYE_PLANE_T, VEC4, EYE_PLANE_T);
  send(p, s, U_FOG_COLOUR, VEC4, st.fog_colour);
  send(p, s, U_FOG_PARAMS, VEC3, fog);
  send(p, s, U_ALPHA_REFERENCE, VEC1, &r.alpha_reference);
  send(p, s, U_LIGHT_POSITION, VEC4, st.light.position);
  send(p, s, U_LIGHT_AMBIENT, VEC4, st.light.ambient);
  send(p, s, U_LIGHT_DIFFUSE, VEC4, st.light.diffuse);
  send(p, s, U_LIGHT_SPECULAR, VEC4, st.light.specular);
  send(p, s, U_LIGHT_ATTENUATION, VEC3, st.light.attenuation);
  send(p, s, U_SCENE_AMBIENT, VEC4, SCENE_AMBIENT);
  send(p, s, U_MATERIAL_AMBIENT, VEC4, st.material.ambient);
  send(p, s, U_MATERIAL_DIFFUSE, VEC4, st.material.diffuse);
  send(p, s, U_MATERIAL_SPECULAR, VEC4, st.material.specular);
  send(p, s, U_MATERIAL_EMISSION, VEC4, st.material.emission);
  send(p, s, U_MATERIAL_SHININESS, VEC1, &st.material.shininess);
  send(p, s, U_POINT_SIZE, VEC1, &r.point_size);
}

}  // namespace

bool same_draw_state(const DrawState& a, const DrawState& b) {
  // Overwrites the current colour, normal and texture coordinates in a copy of b with a's, so that
  // a difference in these alone doesn't count.
  DrawState without_attributes = b;
  SavedState& s = without_attributes.record.saved;
  memcpy(s.colour, a.record.saved.colour, sizeof s.colour);
  memcpy(s.normal, a.record.saved.normal, sizeof s.normal);
  memcpy(s.texcoord, a.record.saved.texcoord, sizeof s.texcoord);
  return memcmp(&a, &without_attributes, sizeof a) == 0;
}

void upload_ffp_uniforms(const FfpProgram* program, const DrawState& state) {
  // A program seen for the first time gets a zeroed entry, all known flags false, so each uniform
  // it has is sent once.
  Sent& s = sent[program];
  send_transforms(program, s, state);
  send_shading(program, s, state.record);
}

void forget_uploaded_uniforms() { sent.clear(); }
