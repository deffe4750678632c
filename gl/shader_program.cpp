// Compiling and linking GLSL programs, using them and setting their uniforms; every failure
// carries the driver's log. A source without a version line gets the context's prelude.
// Leans on the shader entry points of gl/gl_procs.h, gl/capabilities.h and core/errors.h.
#include "gl/shader_program.h"

#include "core/errors.h"
#include "gl/gl_procs.h"
#include "gl/pipeline.h"
#include "platform/video.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LOG_SIZE = 1024;
char compile_log[LOG_SIZE];
char link_log[LOG_SIZE];

// A version line may follow the file's opening comments.
bool has_version_line(const char* source, int length) {
  const char* end = source + length;
  for (const char* line = source; line < end;) {
    if (end - line >= 8 && strncmp(line, "#version", 8) == 0) return true;
    const char* next = static_cast<const char*>(memchr(line, '\n', end - line));
    if (!next) return false;
    line = next + 1;
  }
  return false;
}

// What each program's uniforms hold, by name, for the programs of the current context. The
// programs are those of the passes and tools: a few dozen uniforms in all.
struct UniformSlot {
  GLuint program;
  std::string name;
  GLint location;
  float value[4];
};

struct Uniforms {
  unsigned serial;
  std::vector<UniformSlot> slots;
};

Uniforms uniforms;

// The slot to send a value through, or null when the program holds that value already. Draws
// waiting in a batch go out first: they were asked for under the value before.
UniformSlot* slot_to_change(GLuint program, const char* name, const float value[4]) {
  if (uniforms.serial != gl_context_serial()) {
    uniforms.slots.clear();
    uniforms.serial = gl_context_serial();
  }
  UniformSlot* found = nullptr;
  for (UniformSlot& s : uniforms.slots)
    if (s.program == program && s.name == name) {
      found = &s;
      break;
    }
  if (!found) {
    uniforms.slots.push_back({program, name, gl_get_uniform_location(program, name), {}});
    found = &uniforms.slots.back();
  } else if (memcmp(found->value, value, sizeof found->value) == 0) {
    return nullptr;
  }
  memcpy(found->value, value, sizeof found->value);
  submit_pending_draws();
  return found;
}

// The driver cuts a longer log at the buffer's size.
void attach_stage(GLuint program, ShaderStage stage, const char* name, const char* source, int length) {
  if (source) gl_attach_shader(program, compile_shader_stage(stage, name, source, length));
}

}  // namespace

unsigned int compile_shader_stage(ShaderStage stage, const char* program_name, const char* source, int length) {
  GLuint shader = gl_create_shader(stage == SHADER_VERTEX ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  const char* prelude = glsl_prelude();
  const GLchar* sources[2] = {prelude, source};
  GLint lengths[2] = {static_cast<GLint>(strlen(prelude)), length};
  // An empty file stays empty: the driver refuses it as a stage, not later at the link.
  int skip = length == 0 || has_version_line(source, length) ? 1 : 0;
  gl_shader_source(shader, 2 - skip, sources + skip, lengths + skip);
  gl_compile_shader(shader);
  GLint compiled = 0;
  gl_get_shaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  gl_get_shader_info_log(shader, LOG_SIZE, nullptr, compile_log);
  fatal_errorf("Error compiling shader %s [%s]: %s", program_name, stage == SHADER_VERTEX ? "VS" : "FS",
               compile_log);
}

unsigned int build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                  int fs_length) {
  GLuint program = gl_create_program();
  attach_stage(program, SHADER_VERTEX, name, vs_source, vs_length);
  attach_stage(program, SHADER_FRAGMENT, name, fs_source, fs_length);
  gl_link_program(program);
  GLint linked = 0;
  gl_get_programiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    gl_get_program_info_log(program, LOG_SIZE, nullptr, link_log);
    fatal_errorf("Error linking shader %s\n%s", name, link_log);
  }
  return program;
}

void use_shader_program(unsigned int program) { use_custom_program(program); }

void set_uniform_int(unsigned int program, const char* name, int value) {
  const float bits[4] = {static_cast<float>(value), 0, 0, 0};
  UniformSlot* u = slot_to_change(program, name, bits);
  if (u) gl_uniform1i(u->location, value);
}

void set_uniform_float(unsigned int program, const char* name, float value) {
  const float values[4] = {value, 0, 0, 0};
  UniformSlot* u = slot_to_change(program, name, values);
  if (u) gl_uniform1f(u->location, value);
}

void set_uniform_vec2(unsigned int program, const char* name, float x, float y) {
  const float values[4] = {x, y, 0, 0};
  UniformSlot* u = slot_to_change(program, name, values);
  if (u) gl_uniform2f(u->location, x, y);
}

void set_uniform_vec4(unsigned int program, const char* name, float x, float y, float z, float w) {
  const float values[4] = {x, y, z, w};
  UniformSlot* u = slot_to_change(program, name, values);
  if (u) glUniform4f(u->location, x, y, z, w);
}
