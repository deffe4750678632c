// Compiling and linking GLSL programs, using them and setting their uniforms; every failure
// carries the driver's log. A source without a version line gets the context's prelude.
// Leans on the shader entry points of gl/gl_procs.h, gl/capabilities.h and core/errors.h.
#include "gl/shader_program.h"

#include "core/errors.h"
#include "gl/gl_procs.h"
#include "gl/pipeline.h"

#include <cstring>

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
  submit_pending_draws();
  gl_uniform1i(gl_get_uniform_location(program, name), value);
}

void set_uniform_float(unsigned int program, const char* name, float value) {
  submit_pending_draws();
  gl_uniform1f(gl_get_uniform_location(program, name), value);
}

void set_uniform_vec2(unsigned int program, const char* name, float x, float y) {
  submit_pending_draws();
  gl_uniform2f(gl_get_uniform_location(program, name), x, y);
}
