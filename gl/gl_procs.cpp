// Storage and look-up of the GL entry points, and the whole-token extension search.
// Leans on the current context's GL_EXTENSIONS string and platform/video.h for lookups.
#include "gl/gl_procs.h"

#include "platform/video.h"

#include <cstring>

// Resolves the shader entry points by name into shared pointers and answers whether the current
// context offers an extension. The pointers start null, so fetch_shader_procs has to run before
// anything calls through them. Extension queries need a current context; whichever form the driver
// gives its names in, extension_in_list does the matching.
PFNGLCREATESHADERPROC gl_create_shader = nullptr;
PFNGLSHADERSOURCEPROC gl_shader_source = nullptr;
PFNGLCOMPILESHADERPROC gl_compile_shader = nullptr;
PFNGLGETSHADERIVPROC gl_get_shaderiv = nullptr;
PFNGLGETSHADERINFOLOGPROC gl_get_shader_info_log = nullptr;
PFNGLCREATEPROGRAMPROC gl_create_program = nullptr;
PFNGLATTACHSHADERPROC gl_attach_shader = nullptr;
PFNGLLINKPROGRAMPROC gl_link_program = nullptr;
PFNGLGETPROGRAMIVPROC gl_get_programiv = nullptr;
PFNGLGETPROGRAMINFOLOGPROC gl_get_program_info_log = nullptr;
PFNGLUSEPROGRAMPROC gl_use_program = nullptr;
PFNGLUNIFORM1FPROC gl_uniform1f = nullptr;
PFNGLUNIFORM2FPROC gl_uniform2f = nullptr;
PFNGLUNIFORM1IPROC gl_uniform1i = nullptr;
PFNGLGETUNIFORMLOCATIONPROC gl_get_uniform_location = nullptr;
PFNGLGETUNIFORMFVPROC gl_get_uniformfv = nullptr;

namespace {

// Proc is deduced from the pointer passed in, so the cast follows the variable's declared type; a
// failed look-up overwrites the old value with null.
template <typename Proc>
bool fetch(Proc* proc, const char* name) {
  *proc = reinterpret_cast<Proc>(gl_proc_address(name));
  return *proc != nullptr;
}

}  // namespace

int extension_in_list(const char* extensions, const char* name) {
  if (!name || !extensions || !*extensions) return 0;
  size_t name_length = strlen(name);
  const char* token = extensions;
  for (;;) {
    size_t token_length = strcspn(token, " ");
    // Comparing lengths first keeps a prefix from matching: in "GL_a_bc GL_a_b", the name GL_a_b
    // (6) passes over the first token (7) and matches the second.
    if (token_length == name_length && strncmp(token, name, name_length) == 0) return 1;
    token += token_length;
    // The end is tested before stepping over the space, so token never moves past the terminator;
    // a trailing space also ends the search.
    if (*token == 0 || *++token == 0) return 0;
  }
}

// Core and ES contexts list their extensions one by one; only the compatibility context has the
// whole list as one string.
int has_gl_extension(const char* name) {
  if (current_gl_kind() == GL_KIND_COMPAT)
    return extension_in_list(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
  // Starting at 0 means a query that fails and writes nothing leaves the loop with no names to
  // read.
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; i++)
    if (extension_in_list(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)), name)) return 1;
  return 0;
}

void* get_gl_proc(const char* name) { return gl_proc_address(name); }

bool fetch_shader_procs() {
  fetch(&gl_create_shader, "glCreateShader");
  fetch(&gl_shader_source, "glShaderSource");
  fetch(&gl_compile_shader, "glCompileShader");
  fetch(&gl_get_shaderiv, "glGetShaderiv");
  fetch(&gl_get_shader_info_log, "glGetShaderInfoLog");
  fetch(&gl_create_program, "glCreateProgram");
  fetch(&gl_attach_shader, "glAttachShader");
  fetch(&gl_link_program, "glLinkProgram");
  fetch(&gl_get_programiv, "glGetProgramiv");
  fetch(&gl_get_program_info_log, "glGetProgramInfoLog");
  fetch(&gl_use_program, "glUseProgram");
  fetch(&gl_uniform1f, "glUniform1f");
  fetch(&gl_uniform2f, "glUniform2f");
  fetch(&gl_uniform1i, "glUniform1i");
  fetch(&gl_get_uniform_location, "glGetUniformLocation");
  fetch(&gl_get_uniformfv, "glGetUniformfv");
  // The result reports on glLinkProgram alone; the other look-ups' results are not combined into
  // it.
  return gl_link_program != nullptr;
}
