// The drawing state and its save stack, the driver's state as the layer last set it, and the draws:
// raster state set where it differs, the program of the state's key with its uniforms, the texture
// units the program samples, and the vertices streamed into buffers of the layer's vertex array.
// Leans on gl/ffp_program.h, gl/pipeline_record.h, core/matrix4.h and the platform's context count.
#include "gl/pipeline.h"

#include "core/matrix4.h"
#include "gl/capabilities.h"
#include "gl/gl_procs.h"
#include "platform/video.h"

#include <cstring>
#include <vector>

namespace {

constexpr GLenum TARGETS[TARGET_KINDS] = {GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP};
constexpr GLenum FACTORS[] = {GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR,
                              GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                              GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
constexpr GLenum COMPARISONS[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_ALWAYS};
constexpr GLenum BATCH_MODES[] = {GL_TRIANGLES, GL_LINES, GL_POINTS};
constexpr int ATTRIBUTES = ATTRIBUTE_TEXCOORD0 + FFP_UNITS;

enum VertexLayout { LAYOUT_NONE, LAYOUT_LAYER_VERTICES, LAYOUT_ARRAYS };

// The driver's state as the layer last set it. The raster part is valid once set after the
// context's start; the units' part is known from the start (unit 0 active, nothing bound).
struct Applied {
  bool valid;
  bool blend, depth_test, cull, scissor_test, stencil_test, line_smooth, cull_front, depth_write;
  bool stencil_decrement;
  BlendFactor blend_source, blend_destination;
  Comparison depth_function;
  int viewport[4];
  double depth_range[2];
  bool colour_mask[4];
  int scissor[4];
  float line_width;
  int active_unit;
  unsigned int bound[RECORD_UNITS][TARGET_KINDS];
  unsigned int used;  // the program in use: a layer program's, a caller's, or 0 unknown
};

struct Layer {
  unsigned serial;
  GlKind kind;
  PipelineRecord record;
  RecordStack stack;
  Applied applied;
  GLuint vertex_array, vertex_buffer, array_buffer, index_buffer;
  VertexLayout layout;
  std::vector<uint8_t> clamp_border;  // by texture name
  std::vector<uint32_t> indices;
  std::vector<float> staging;
  unsigned int custom_program;  // a caller's program the draws go through instead; 0 for none
};

Layer layer;

void set_enabled(GLenum capability, bool on) {
  if (on) glEnable(capability);
  else glDisable(capability);
}

// A new context: the state as the driver starts it, the viewport the driver's own.
void start_context() {
  layer.serial = gl_context_serial();
  layer.kind = current_gl_kind();
  default_record(&layer.record);
  glGetIntegerv(GL_VIEWPORT, layer.record.saved.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, layer.record.scissor);
  layer.stack.depth = 0;
  layer.applied = Applied{};
  layer.layout = LAYOUT_NONE;
  layer.clamp_border.clear();
  forget_ffp_programs();
  fetch_shader_procs();
  layer.custom_program = 0;
  reset_matrix_stacks();
  glGenVertexArrays(1, &layer.vertex_array);
  glGenBuffers(1, &layer.vertex_buffer);
  glGenBuffers(1, &layer.array_buffer);
  glGenBuffers(1, &layer.index_buffer);
  if (layer.kind != GL_KIND_ES) glEnable(GL_PROGRAM_POINT_SIZE);
}

void ensure_context() {
  if (layer.serial != gl_context_serial() || !layer.vertex_array) start_context();
}

template <typename T>
bool differs(bool valid, T& applied, const T& wanted) {
  if (valid && applied == wanted) return false;
  applied = wanted;
  return true;
}

bool differs4(bool valid, int (&applied)[4], const int (&wanted)[4]) {
  if (valid && memcmp(applied, wanted, sizeof applied) == 0) return false;
  memcpy(applied, wanted, sizeof applied);
  return true;
}

void apply_switches(const PipelineRecord& r, Applied& a) {
  const SavedState& s = r.saved;
  bool v = a.valid;
  if (differs(v, a.blend, s.blend)) set_enabled(GL_BLEND, s.blend);
  if (differs(v, a.depth_test, s.depth_test)) set_enabled(GL_DEPTH_TEST, s.depth_test);
  if (differs(v, a.cull, s.cull)) set_enabled(GL_CULL_FACE, s.cull);
  if (differs(v, a.scissor_test, s.scissor_test)) set_enabled(GL_SCISSOR_TEST, s.scissor_test);
  if (differs(v, a.stencil_test, s.stencil_test)) set_enabled(GL_STENCIL_TEST, s.stencil_test);
  if (layer.kind != GL_KIND_ES && differs(v, a.line_smooth, s.line_smooth)) set_enabled(GL_LINE_SMOOTH, s.line_smooth);
}

void apply_raster(const PipelineRecord& r, Applied& a) {
  const SavedState& s = r.saved;
  bool v = a.valid;
  apply_switches(r, a);
  bool blend_changed = differs(v, a.blend_source, r.blend_source);
  if (differs(v, a.blend_destination, r.blend_destination) || blend_changed)
    glBlendFunc(FACTORS[r.blend_source], FACTORS[r.blend_destination]);
  if (differs(v, a.cull_front, s.cull_front)) glCullFace(s.cull_front ? GL_FRONT : GL_BACK);
  if (differs(v, a.depth_write, s.depth_write)) glDepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
  if (differs(v, a.depth_function, s.depth_function)) glDepthFunc(COMPARISONS[s.depth_function]);
  if (differs4(v, a.viewport, s.viewport)) glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
  if (!v || memcmp(a.depth_range, s.depth_range, sizeof a.depth_range) != 0) {
    memcpy(a.depth_range, s.depth_range, sizeof a.depth_range);
    glDepthRangef(static_cast<float>(s.depth_range[0]), static_cast<float>(s.depth_range[1]));
  }
  if (!v || memcmp(a.colour_mask, r.colour_mask, sizeof a.colour_mask) != 0) {
    memcpy(a.colour_mask, r.colour_mask, sizeof a.colour_mask);
    glColorMask(r.colour_mask[0], r.colour_mask[1], r.colour_mask[2], r.colour_mask[3]);
  }
  if (differs4(v, a.scissor, r.scissor)) glScissor(r.scissor[0], r.scissor[1], r.scissor[2], r.scissor[3]);
  if (differs(v, a.line_width, r.line_width)) glLineWidth(r.line_width);
  if (s.stencil_test && differs(v, a.stencil_decrement, s.stencil_decrement) && s.stencil_decrement) {
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
  }
  a.valid = true;
}

int kind_of(UnitTarget target) {
  switch (target) {
    case TARGET_1D: return 0;
    case TARGET_3D: return 2;
    case TARGET_CUBE: return 3;
    default: return 1;
  }
}

void driver_active_unit(int unit) {
  if (layer.applied.active_unit == unit) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  layer.applied.active_unit = unit;
}

void driver_bind(int unit, int kind, unsigned int name) {
  unsigned int& bound = layer.applied.bound[unit][kind];
  if (bound == name) return;
  driver_active_unit(unit);
  glBindTexture(TARGETS[kind], name);
  bound = name;
}

bool clamp_border_of(unsigned int name) { return name < layer.clamp_border.size() && layer.clamp_border[name]; }

// The units the program samples hold the state's textures.
void bind_sampled_units(bool clamp_border[FFP_UNITS]) {
  for (int n = 0; n < FFP_UNITS; n++) {
    UnitTarget target = unit_target(layer.record.saved.unit[n]);
    clamp_border[n] = false;
    if (target == TARGET_NONE) continue;
    int kind = kind_of(target);
    unsigned int name = layer.record.saved.unit[n].bound[kind];
    driver_bind(n, kind, name);
    clamp_border[n] = clamp_border_of(name);
  }
}

void uniform4(int location, const float* v) {
  if (location >= 0) glUniform4fv(location, 1, v);
}

void uniform_matrix(int location, const float* m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m);
}

// The inverse transpose of the modelview's upper 3 x 3, which carries normals into eye space.
void normal_matrix(const float* mv, float out[9]) {
  float inverse[16];
  memcpy(inverse, mv, sizeof inverse);
  invert_matrix4(inverse);
  for (int row = 0; row < 3; row++)
    for (int column = 0; column < 3; column++) out[column * 3 + row] = inverse[row * 4 + column];
}

void upload_transforms(const FfpProgram* p) {
  const float* mv = matrix_top(MATRIX_MODELVIEW, 0);
  if (p->location[U_MVP] >= 0) {
    float mvp[16];
    multiply_matrix4(mvp, matrix_top(MATRIX_PROJECTION, 0), mv);
    uniform_matrix(p->location[U_MVP], mvp);
  }
  uniform_matrix(p->location[U_MODELVIEW], mv);
  if (p->location[U_NORMAL_MATRIX] >= 0) {
    float normals[9];
    normal_matrix(mv, normals);
    glUniformMatrix3fv(p->location[U_NORMAL_MATRIX], 1, GL_FALSE, normals);
  }
  for (int n = 0; n < FFP_UNITS; n++) {
    uniform_matrix(p->location[U_TEXTURE_MATRIX0 + n], matrix_top(MATRIX_TEXTURE, n));
    if (p->location[U_SAMPLER0 + n] >= 0) glUniform1i(p->location[U_SAMPLER0 + n], n);
  }
}

const float OBJECT_PLANE_S[4] = {1, 0, 0, 0};
const float OBJECT_PLANE_T[4] = {0, 0, 1, 0};
const float EYE_PLANE_S[4] = {1, 0, 0, 0};
const float EYE_PLANE_T[4] = {0, 1, 0, 0};
const float SCENE_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1};

void upload_shading(const FfpProgram* p, const PipelineRecord& r) {
  const SavedState& s = r.saved;
  const int* l = p->location;
  uniform4(l[U_OBJECT_PLANE_S], OBJECT_PLANE_S);
  uniform4(l[U_OBJECT_PLANE_T], OBJECT_PLANE_T);
  uniform4(l[U_EYE_PLANE_S], EYE_PLANE_S);
  uniform4(l[U_EYE_PLANE_T], EYE_PLANE_T);
  uniform4(l[U_FOG_COLOUR], s.fog_colour);
  if (l[U_FOG_PARAMS] >= 0) glUniform3f(l[U_FOG_PARAMS], s.fog_start, s.fog_end, s.fog_density);
  if (l[U_ALPHA_REFERENCE] >= 0) glUniform1f(l[U_ALPHA_REFERENCE], r.alpha_reference);
  uniform4(l[U_LIGHT_POSITION], s.light.position);
  uniform4(l[U_LIGHT_AMBIENT], s.light.ambient);
  uniform4(l[U_LIGHT_DIFFUSE], s.light.diffuse);
  uniform4(l[U_LIGHT_SPECULAR], s.light.specular);
  if (l[U_LIGHT_ATTENUATION] >= 0) glUniform3fv(l[U_LIGHT_ATTENUATION], 1, s.light.attenuation);
  uniform4(l[U_SCENE_AMBIENT], SCENE_AMBIENT);
  uniform4(l[U_MATERIAL_AMBIENT], s.material.ambient);
  uniform4(l[U_MATERIAL_DIFFUSE], s.material.diffuse);
  uniform4(l[U_MATERIAL_SPECULAR], s.material.specular);
  uniform4(l[U_MATERIAL_EMISSION], s.material.emission);
  if (l[U_MATERIAL_SHININESS] >= 0) glUniform1f(l[U_MATERIAL_SHININESS], s.material.shininess);
  if (l[U_POINT_SIZE] >= 0) glUniform1f(l[U_POINT_SIZE], r.point_size);
}

void use_program(unsigned int program) {
  if (layer.applied.used == program) return;
  gl_use_program(program);
  layer.applied.used = program;
}

// A caller's program gets the transform as u_mvp and samples the units it binds itself.
void prepare_custom_program() {
  use_program(layer.custom_program);
  GLint location = glGetUniformLocation(layer.custom_program, "u_mvp");
  if (location < 0) return;
  float mvp[16];
  multiply_matrix4(mvp, matrix_top(MATRIX_PROJECTION, 0), matrix_top(MATRIX_MODELVIEW, 0));
  glUniformMatrix4fv(location, 1, GL_FALSE, mvp);
}

// Everything a draw of this kind needs, in the driver.
void prepare_draw(BatchKind kind) {
  const PipelineRecord& r = layer.record;
  apply_raster(r, layer.applied);
  glBindVertexArray(layer.vertex_array);
  if (layer.custom_program) {
    for (int n = 0; n < RECORD_UNITS; n++) {
      UnitTarget target = unit_target(r.saved.unit[n]);
      if (target != TARGET_NONE) driver_bind(n, kind_of(target), r.saved.unit[n].bound[kind_of(target)]);
    }
    prepare_custom_program();
    return;
  }
  bool clamp_border[FFP_UNITS];
  bind_sampled_units(clamp_border);
  const FfpProgram* p = ffp_program(program_key(r, clamp_border, kind == BATCH_POINTS));
  use_program(p->program);
  upload_transforms(p);
  upload_shading(p, r);
}

void attribute_pointer(int location, int components, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void use_layer_vertex_layout() {
  if (layer.layout == LAYOUT_LAYER_VERTICES) return;
  glBindBuffer(GL_ARRAY_BUFFER, layer.vertex_buffer);
  GLsizei stride = sizeof(LayerVertex);
  attribute_pointer(ATTRIBUTE_POSITION, 3, stride, offsetof(LayerVertex, position));
  attribute_pointer(ATTRIBUTE_COLOUR, 4, stride, offsetof(LayerVertex, colour));
  attribute_pointer(ATTRIBUTE_NORMAL, 3, stride, offsetof(LayerVertex, normal));
  for (int n = 0; n < FFP_UNITS; n++)
    attribute_pointer(ATTRIBUTE_TEXCOORD0 + n, 4, stride, offsetof(LayerVertex, texcoord) + n * 4 * sizeof(float));
  layer.layout = LAYOUT_LAYER_VERTICES;
}

void draw_indices(BatchKind kind, const std::vector<uint32_t>& indices) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
  glDrawElements(BATCH_MODES[kind], static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

// The current value of an attribute that no array gives.
const float* current_value(int location) {
  const SavedState& s = layer.record.saved;
  static float normal[4];
  switch (location) {
    case ATTRIBUTE_COLOUR: return s.colour;
    case ATTRIBUTE_NORMAL:
      memcpy(normal, s.normal, sizeof s.normal);
      normal[3] = 1;
      return normal;
    default: return s.texcoord[location - ATTRIBUTE_TEXCOORD0];
  }
}

// Arrays in caller memory go into the array buffer one after another; the offsets come back.
void stage_client_arrays(const ArrayDraw& d, size_t offsets[ATTRIBUTES]) {
  layer.staging.clear();
  for (int a = 0; a < ATTRIBUTES; a++) {
    const ArraySource& src = d.attribute[a];
    if (!src.components || src.buffer) continue;
    offsets[a] = layer.staging.size() * sizeof(float);
    layer.staging.insert(layer.staging.end(), src.data, src.data + static_cast<size_t>(d.vertex_count) * src.components);
  }
  if (layer.staging.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, layer.array_buffer);
  glBufferData(GL_ARRAY_BUFFER, layer.staging.size() * sizeof(float), layer.staging.data(), GL_STREAM_DRAW);
}

void point_arrays(const ArrayDraw& d) {
  size_t offsets[ATTRIBUTES] = {};
  stage_client_arrays(d, offsets);
  for (int a = 0; a < ATTRIBUTES; a++) {
    const ArraySource& src = d.attribute[a];
    if (!src.components) {
      glDisableVertexAttribArray(a);
      if (a != ATTRIBUTE_POSITION) glVertexAttrib4fv(a, current_value(a));
      continue;
    }
    glBindBuffer(GL_ARRAY_BUFFER, src.buffer ? src.buffer : layer.array_buffer);
    attribute_pointer(a, src.components, 0, src.buffer ? src.offset : offsets[a]);
  }
  layer.layout = LAYOUT_ARRAYS;
}

}  // namespace

const PipelineRecord& current_state() {
  ensure_context();
  return layer.record;
}

PipelineRecord& change_state() {
  ensure_context();
  submit_pending_draws();
  return layer.record;
}

PipelineRecord& vertex_state() {
  ensure_context();
  return layer.record;
}

void prepare_clear() {
  ensure_context();
  submit_pending_draws();
  apply_raster(layer.record, layer.applied);
}

void use_custom_program(unsigned int program) {
  ensure_context();
  submit_pending_draws();
  layer.custom_program = program;
  use_program(program);
}

void save_state() {
  ensure_context();
  push_record(&layer.stack, &layer.record);
}

void restore_state() {
  ensure_context();
  submit_pending_draws();
  pop_record(&layer.stack, &layer.record);
}

void submit_pending_draws() {}

void select_unit(int unit) {
  change_state().saved.active_unit = unit;
  driver_active_unit(unit);
}

void bind_unit_texture(int unit, int kind, unsigned int name) {
  change_state().saved.unit[unit].bound[kind] = name;
  driver_bind(unit, kind, name);
  driver_active_unit(unit);
}

unsigned int sync_active_binding(int kind) {
  const SavedState& s = current_state().saved;
  unsigned int name = s.unit[s.active_unit].bound[kind];
  driver_bind(s.active_unit, kind, name);
  driver_active_unit(s.active_unit);
  return name;
}

unsigned int texture_target(int kind) { return TARGETS[kind]; }

void note_clamp_border(unsigned int name, bool border) {
  ensure_context();
  if (name >= layer.clamp_border.size()) layer.clamp_border.resize(name + 1, 0);
  layer.clamp_border[name] = border;
}

void draw_layer_vertices(Primitive kind, const LayerVertex* vertices, int count) {
  ensure_context();
  layer.indices.clear();
  append_primitive_indices(kind, 0, count, &layer.indices);
  if (layer.indices.empty()) return;
  BatchKind batch = batch_kind(kind);
  prepare_draw(batch);
  glBindBuffer(GL_ARRAY_BUFFER, layer.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, count * sizeof(LayerVertex), vertices, GL_STREAM_DRAW);
  use_layer_vertex_layout();
  draw_indices(batch, layer.indices);
}

void bind_layer_vertex_array() {
  ensure_context();
  glBindVertexArray(layer.vertex_array);
}

void draw_array_sources(const ArrayDraw& d) {
  ensure_context();
  if (d.vertex_count <= 0 && d.index_count <= 0) return;
  prepare_draw(d.kind);
  point_arrays(d);
  if (d.index_buffer) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.index_buffer);
    glDrawElements(BATCH_MODES[d.kind], d.index_count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(d.index_offset));
  } else if (d.indices) {
    layer.indices.assign(d.indices, d.indices + d.index_count);
    draw_indices(d.kind, layer.indices);
  } else {
    glDrawArrays(BATCH_MODES[d.kind], 0, d.vertex_count);
  }
}
