// Compiling and linking GLSL programs from text or files; every failure carries the driver's log.
// Leans on the ARB entry points of shaders/shader_program.h, the file helpers of core/files.h and
// the content folder of core/data_folder.h.
#include "shaders/shader_program.h"

#include "core/data_folder.h"
#include "core/errors.h"
#include "core/files.h"
#include "gl/gl_procs.h"

#include <cstdlib>

GLhandleARB outline_program = 0;
GLhandleARB blur_program = 0;

namespace {

constexpr int LOG_SIZE = 1024;
char compile_log[LOG_SIZE];
char link_log[LOG_SIZE];

// The driver cuts a longer log at the buffer's size.
void attach_stage(GLhandleARB program, GLenum type, const char* name, const char* source, int length) {
  if (source) gl_attach_object_arb(program, compile_shader_stage(type, name, source, length));
}

// The whole file and its length; null (the stage is then absent) for no path.
char* read_stage(const char* path, int* length) {
  if (!path) return nullptr;
  char* text = load_file_sized(path);
  *length = last_file_size;
  return text;
}

}  // namespace

void init_shader_entry_points() {
  if (!fetch_shader_procs()) fatal_error("Your hardware doesn't support GLSL");
}

GLhandleARB compile_shader_stage(GLenum type, const char* program_name, const char* source, int length) {
  GLhandleARB shader = gl_create_shader_object_arb(type);
  const GLcharARB* sources[1] = {source};
  GLint lengths[1] = {length};
  gl_shader_source_arb(shader, 1, sources, lengths);
  gl_compile_shader_arb(shader);
  GLint compiled = 0;
  gl_get_object_parameteriv_arb(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
  if (compiled) return shader;
  gl_get_info_log_arb(shader, LOG_SIZE, nullptr, compile_log);
  fatal_errorf("Error compiling shader %s [%s]: %s", program_name, type == GL_VERTEX_SHADER_ARB ? "VS" : "FS",
               compile_log);
}

GLhandleARB build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                 int fs_length) {
  GLhandleARB program = gl_create_program_object_arb();
  attach_stage(program, GL_VERTEX_SHADER_ARB, name, vs_source, vs_length);
  attach_stage(program, GL_FRAGMENT_SHADER_ARB, name, fs_source, fs_length);
  gl_link_program_arb(program);
  GLint linked = 0;
  gl_get_object_parameteriv_arb(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
  if (!linked) {
    gl_get_info_log_arb(program, LOG_SIZE, nullptr, link_log);
    fatal_errorf("Error linking shader %s\n%s", name, link_log);
  }
  return program;
}

// The driver keeps its own copy of the sources once they are compiled.
GLhandleARB load_shader_program(const char* name, const char* vs_path, const char* fs_path) {
  int vs_length = 0;
  int fs_length = 0;
  char* vs_source = read_stage(vs_path, &vs_length);
  char* fs_source = read_stage(fs_path, &fs_length);
  GLhandleARB program = build_shader_program(name, vs_source, vs_length, fs_source, fs_length);
  free(vs_source);
  free(fs_source);
  return program;
}

void load_shader_programs() {
  outline_program =
      load_shader_program("outline", data_path("glsl/outline.vs").c_str(), data_path("glsl/outline.fs").c_str());
  blur_program = load_shader_program("blur", data_path("glsl/blur.vs").c_str(), data_path("glsl/blurati.fs").c_str());
}
