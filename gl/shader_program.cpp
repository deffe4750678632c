// Compiling and linking GLSL programs through ARB shader objects, using them and setting their
// uniforms; every failure carries the driver's log.
// Leans on the shader-object entry points of gl/gl_procs.h and core/errors.h.
#include "gl/shader_program.h"

#include "core/errors.h"
#include "gl/gl_procs.h"

namespace {

constexpr int LOG_SIZE = 1024;
char compile_log[LOG_SIZE];
char link_log[LOG_SIZE];

// The driver cuts a longer log at the buffer's size.
void attach_stage(GLhandleARB program, ShaderStage stage, const char* name, const char* source, int length) {
  if (source) gl_attach_object_arb(program, compile_shader_stage(stage, name, source, length));
}

}  // namespace

unsigned int compile_shader_stage(ShaderStage stage, const char* program_name, const char* source, int length) {
  GLhandleARB shader = gl_create_shader_object_arb(stage == SHADER_VERTEX ? GL_VERTEX_SHADER_ARB
                                                                          : GL_FRAGMENT_SHADER_ARB);
  const GLcharARB* sources[1] = {source};
  GLint lengths[1] = {length};
  gl_shader_source_arb(shader, 1, sources, lengths);
  gl_compile_shader_arb(shader);
  GLint compiled = 0;
  gl_get_object_parameteriv_arb(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
  if (compiled) return shader;
  gl_get_info_log_arb(shader, LOG_SIZE, nullptr, compile_log);
  fatal_errorf("Error compiling shader %s [%s]: %s", program_name, stage == SHADER_VERTEX ? "VS" : "FS",
               compile_log);
}

unsigned int build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                  int fs_length) {
  GLhandleARB program = gl_create_program_object_arb();
  attach_stage(program, SHADER_VERTEX, name, vs_source, vs_length);
  attach_stage(program, SHADER_FRAGMENT, name, fs_source, fs_length);
  gl_link_program_arb(program);
  GLint linked = 0;
  gl_get_object_parameteriv_arb(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
  if (!linked) {
    gl_get_info_log_arb(program, LOG_SIZE, nullptr, link_log);
    fatal_errorf("Error linking shader %s\n%s", name, link_log);
  }
  return program;
}

void use_shader_program(unsigned int program) { gl_use_program_object_arb(program); }

void set_uniform_int(unsigned int program, const char* name, int value) {
  gl_uniform1i_arb(gl_get_uniform_location_arb(program, name), value);
}

void set_uniform_float(unsigned int program, const char* name, float value) {
  gl_uniform1f_arb(gl_get_uniform_location_arb(program, name), value);
}

void set_uniform_vec2(unsigned int program, const char* name, float x, float y) {
  gl_uniform2f_arb(gl_get_uniform_location_arb(program, name), x, y);
}
