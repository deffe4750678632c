// The drawing state and its save stack, the driver's state as the layer last set it, and the draws:
// raster state set where it differs, the program of the state's key with its uniforms, the texture
// units the program samples, and the vertices streamed into buffers of the layer's vertex array.
// Leans on gl/ffp_program.h, gl/pipeline_record.h, core/matrix4.h and the platform's context count.
#include "gl/pipeline.h"

#include "core/matrix4.h"
#include "gl/capabilities.h"
#include "gl/draw_state.h"
#include "gl/gl_procs.h"
#include "gl/stream_buffer.h"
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
  // One vertex array for the immediate-mode vertices, laid out once; one for array draws, whose
  // attributes change from draw to draw.
  GLuint vertex_array, array_vertex_array;
  StreamBuffer vertex_stream, array_stream, index_stream;
  bool vertex_array_laid_out;
  GLuint bound_vertex_array;
  GLuint bound_array_buffer;               // the driver's GL_ARRAY_BUFFER binding, as the layer set it
  unsigned arrays_enabled;                // attribute bits enabled in the array draws' vertex array
  float current[ATTRIBUTES][4];           // the driver's current values of attributes no array gives
  bool current_known[ATTRIBUTES];
  struct Sampling {
    GLint min, mag, wrap;
  };
  std::vector<Sampling> sampling;         // by texture name: the filters and wrap last set
  std::vector<uint8_t> clamp_border;  // by texture name
  std::vector<uint32_t> indices;
  std::vector<float> staging;
  unsigned int custom_program;  // a caller's program the draws go through instead; 0 for none
  // Immediate-mode draws waiting to go out together: one kind, one state.
  bool pending;
  BatchKind pending_kind;
  DrawState pending_state;
  DrawState candidate;
  std::vector<LayerVertex> pending_vertices;
  std::vector<uint32_t> pending_indices;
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
  layer.vertex_array_laid_out = false;
  layer.bound_vertex_array = 0;
  layer.bound_array_buffer = 0;
  layer.arrays_enabled = 0;
  memset(layer.current_known, 0, sizeof layer.current_known);
  layer.sampling.clear();
  layer.clamp_border.clear();
  forget_ffp_programs();
  forget_uploaded_uniforms();
  layer.pending = false;
  fetch_shader_procs();
  layer.custom_program = 0;
  reset_matrix_stacks();
  glGenVertexArrays(1, &layer.vertex_array);
  glGenVertexArrays(1, &layer.array_vertex_array);
  layer.vertex_stream = {0, GL_ARRAY_BUFFER, 0, 0, false};
  layer.array_stream = {0, GL_ARRAY_BUFFER, 0, 0, false};
  layer.index_stream = {0, GL_ELEMENT_ARRAY_BUFFER, 0, 0, false};
  glGenBuffers(1, &layer.vertex_stream.name);
  glGenBuffers(1, &layer.array_stream.name);
  glGenBuffers(1, &layer.index_stream.name);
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
void bind_sampled_units(const PipelineRecord& r, bool clamp_border[FFP_UNITS]) {
  for (int n = 0; n < FFP_UNITS; n++) {
    UnitTarget target = unit_target(r.saved.unit[n]);
    clamp_border[n] = false;
    if (target == TARGET_NONE) continue;
    int kind = kind_of(target);
    unsigned int name = r.saved.unit[n].bound[kind];
    driver_bind(n, kind, name);
    clamp_border[n] = clamp_border_of(name);
  }
}

void use_program(unsigned int program) {
  if (layer.applied.used == program) return;
  gl_use_program(program);
  layer.applied.used = program;
}

// A caller's program gets the transform as u_mvp and samples the units it binds itself.
void prepare_custom_program(const DrawState& d) {
  use_program(d.custom_program);
  GLint location = glGetUniformLocation(d.custom_program, "u_mvp");
  if (location < 0) return;
  float mvp[16];
  multiply_matrix4(mvp, d.projection, d.modelview);
  glUniformMatrix4fv(location, 1, GL_FALSE, mvp);
}

// Everything a draw of this kind needs, in the driver.
void prepare_draw(const DrawState& d, BatchKind kind) {
  const PipelineRecord& r = d.record;
  apply_raster(r, layer.applied);
  if (d.custom_program) {
    for (int n = 0; n < RECORD_UNITS; n++) {
      UnitTarget target = unit_target(r.saved.unit[n]);
      if (target != TARGET_NONE) driver_bind(n, kind_of(target), r.saved.unit[n].bound[kind_of(target)]);
    }
    prepare_custom_program(d);
    return;
  }
  bool clamp_border[FFP_UNITS];
  bind_sampled_units(r, clamp_border);
  const FfpProgram* p = ffp_program(program_key(r, clamp_border, kind == BATCH_POINTS));
  use_program(p->program);
  upload_ffp_uniforms(p, d);
}

void capture(DrawState* d) {
  d->record = layer.record;
  memcpy(d->modelview, matrix_top(MATRIX_MODELVIEW, 0), sizeof d->modelview);
  memcpy(d->projection, matrix_top(MATRIX_PROJECTION, 0), sizeof d->projection);
  for (int n = 0; n < FFP_UNITS; n++) memcpy(d->texture[n], matrix_top(MATRIX_TEXTURE, n), sizeof d->texture[n]);
  d->custom_program = layer.custom_program;
}

void attribute_pointer(int location, int components, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void bind_vertex_array(GLuint array) {
  if (layer.bound_vertex_array == array) return;
  glBindVertexArray(array);
  layer.bound_vertex_array = array;
}

void use_layer_vertex_layout() {
  bind_vertex_array(layer.vertex_array);
  if (layer.vertex_array_laid_out) return;
  bind_array_buffer(layer.vertex_stream.name);
  GLsizei stride = sizeof(LayerVertex);
  attribute_pointer(ATTRIBUTE_POSITION, 3, stride, offsetof(LayerVertex, position));
  attribute_pointer(ATTRIBUTE_COLOUR, 4, stride, offsetof(LayerVertex, colour));
  attribute_pointer(ATTRIBUTE_NORMAL, 3, stride, offsetof(LayerVertex, normal));
  for (int n = 0; n < FFP_UNITS; n++)
    attribute_pointer(ATTRIBUTE_TEXCOORD0 + n, 4, stride, offsetof(LayerVertex, texcoord) + n * 4 * sizeof(float));
  layer.vertex_array_laid_out = true;
}

// Through the vertex array bound, whose index buffer becomes the index stream.
void draw_indices(BatchKind kind, const std::vector<uint32_t>& indices) {
  size_t at = stream_write(&layer.index_stream, indices.data(), indices.size() * sizeof(uint32_t), sizeof(uint32_t));
  glDrawElements(BATCH_MODES[kind], static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(at));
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
  size_t at = stream_write(&layer.array_stream, layer.staging.data(), layer.staging.size() * sizeof(float), 16);
  for (int a = 0; a < ATTRIBUTES; a++) offsets[a] += at;
}

// An attribute no array gives reads the driver's current value, which is sent only when it changes.
void set_current_value(int a) {
  const float* value = current_value(a);
  if (layer.current_known[a] && memcmp(layer.current[a], value, sizeof layer.current[a]) == 0) return;
  glVertexAttrib4fv(a, value);
  memcpy(layer.current[a], value, sizeof layer.current[a]);
  layer.current_known[a] = true;
}

void point_arrays(const ArrayDraw& d) {
  size_t offsets[ATTRIBUTES] = {};
  stage_client_arrays(d, offsets);
  bind_vertex_array(layer.array_vertex_array);
  for (int a = 0; a < ATTRIBUTES; a++) {
    const ArraySource& src = d.attribute[a];
    unsigned bit = 1u << a;
    if (!src.components) {
      if (layer.arrays_enabled & bit) glDisableVertexAttribArray(a);
      layer.arrays_enabled &= ~bit;
      if (a != ATTRIBUTE_POSITION) set_current_value(a);
      continue;
    }
    bind_array_buffer(src.buffer ? src.buffer : layer.array_stream.name);
    if (!(layer.arrays_enabled & bit)) glEnableVertexAttribArray(a);
    layer.arrays_enabled |= bit;
    glVertexAttribPointer(a, src.components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(src.buffer ? src.offset : offsets[a]));
  }
}

}  // namespace

const PipelineRecord& current_state() {
  ensure_context();
  return layer.record;
}

PipelineRecord& change_state() {
  ensure_context();
  return layer.record;
}

PipelineRecord& vertex_state() {
  ensure_context();
  return layer.record;
}

void prepare_raster() {
  ensure_context();
  submit_pending_draws();
  apply_raster(layer.record, layer.applied);
}

// The caller sets the program's uniforms next, so it is the driver's current program at once.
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
  pop_record(&layer.stack, &layer.record);
}

void submit_pending_draws() {
  if (!layer.pending) return;
  layer.pending = false;
  prepare_draw(layer.pending_state, layer.pending_kind);
  use_layer_vertex_layout();
  // The vertex array points at the stream's start: the batch's indices count from where it lies.
  size_t at = stream_write(&layer.vertex_stream, layer.pending_vertices.data(),
                           layer.pending_vertices.size() * sizeof(LayerVertex), sizeof(LayerVertex));
  uint32_t first = static_cast<uint32_t>(at / sizeof(LayerVertex));
  if (first)
    for (uint32_t& index : layer.pending_indices) index += first;
  draw_indices(layer.pending_kind, layer.pending_indices);
}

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
  submit_pending_draws();
  const SavedState& s = current_state().saved;
  unsigned int name = s.unit[s.active_unit].bound[kind];
  driver_bind(s.active_unit, kind, name);
  driver_active_unit(s.active_unit);
  return name;
}

void set_texture_sampling(int kind, int min_filter, int mag_filter, int wrap) {
  unsigned int name = sync_active_binding(kind);
  if (kind == 1) {
    if (name >= layer.sampling.size()) layer.sampling.resize(name + 1, Layer::Sampling{0, 0, 0});
    Layer::Sampling& known = layer.sampling[name];
    if (known.min == min_filter && known.mag == mag_filter && known.wrap == wrap) return;
    known = {min_filter, mag_filter, wrap};
  }
  GLenum target = TARGETS[kind];
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min_filter);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag_filter);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

void note_clamp_border(unsigned int name, bool border) {
  ensure_context();
  if (name >= layer.clamp_border.size()) layer.clamp_border.resize(name + 1, 0);
  layer.clamp_border[name] = border;
}

// A draw joins the waiting batch when its kind and state are the batch's; else the batch goes out
// and a new one begins.
void draw_layer_vertices(Primitive kind, const LayerVertex* vertices, int count) {
  ensure_context();
  BatchKind batch = batch_kind(kind);
  capture(&layer.candidate);
  if (layer.pending && (layer.pending_kind != batch || !same_draw_state(layer.pending_state, layer.candidate)))
    submit_pending_draws();
  if (!layer.pending) {
    layer.pending = true;
    layer.pending_kind = batch;
    layer.pending_state = layer.candidate;
    layer.pending_vertices.clear();
    layer.pending_indices.clear();
  }
  size_t before = layer.pending_indices.size();
  append_primitive_indices(kind, static_cast<uint32_t>(layer.pending_vertices.size()), count, &layer.pending_indices);
  if (layer.pending_indices.size() == before) {
    layer.pending = !layer.pending_indices.empty();
    return;
  }
  layer.pending_vertices.insert(layer.pending_vertices.end(), vertices, vertices + count);
}

void rewind_streams() {
  stream_rewind(&layer.vertex_stream);
  stream_rewind(&layer.array_stream);
  stream_rewind(&layer.index_stream);
}

void flush_drawing() {
  ensure_context();
  submit_pending_draws();
}

void forget_driver_state() {
  ensure_context();
  submit_pending_draws();
  layer.applied.valid = false;
  layer.applied.active_unit = -1;
  for (auto& unit : layer.applied.bound)
    for (unsigned int& name : unit) name = ~0u;
  layer.applied.used = ~0u;
  layer.bound_vertex_array = ~0u;
  layer.bound_array_buffer = ~0u;
  memset(layer.current_known, 0, sizeof layer.current_known);
  layer.sampling.clear();
}

void bind_array_buffer(unsigned int buffer) {
  ensure_context();
  if (layer.bound_array_buffer == buffer) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  layer.bound_array_buffer = buffer;
}

void bind_foreign_vertex_array(unsigned int array) {
  ensure_context();
  bind_vertex_array(array);
}

void bind_layer_vertex_array() {
  ensure_context();
  bind_vertex_array(layer.array_vertex_array);
}

void draw_array_sources(const ArrayDraw& d) {
  ensure_context();
  submit_pending_draws();
  if (d.vertex_count <= 0 && d.index_count <= 0) return;
  capture(&layer.candidate);
  prepare_draw(layer.candidate, d.kind);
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
