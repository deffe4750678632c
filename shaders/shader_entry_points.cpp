// The ARB shader-object entry points, looked up once by name when content is set up.
// Leans on get_gl_proc of core/gl_procs.h and core/errors.h.
#include "shaders/shader_program.h"

#include "core/errors.h"
#include "core/gl_procs.h"

PFNGLCREATESHADEROBJECTARBPROC gl_create_shader_object_arb = nullptr;
PFNGLSHADERSOURCEARBPROC gl_shader_source_arb = nullptr;
PFNGLCOMPILESHADERARBPROC gl_compile_shader_arb = nullptr;
PFNGLCREATEPROGRAMOBJECTARBPROC gl_create_program_object_arb = nullptr;
PFNGLATTACHOBJECTARBPROC gl_attach_object_arb = nullptr;
PFNGLLINKPROGRAMARBPROC gl_link_program_arb = nullptr;
PFNGLUSEPROGRAMOBJECTARBPROC gl_use_program_object_arb = nullptr;
PFNGLUNIFORM1FARBPROC gl_uniform1f_arb = nullptr;
PFNGLUNIFORM2FARBPROC gl_uniform2f_arb = nullptr;
PFNGLUNIFORM1IARBPROC gl_uniform1i_arb = nullptr;
PFNGLGETOBJECTPARAMETERIVARBPROC gl_get_object_parameteriv_arb = nullptr;
PFNGLGETINFOLOGARBPROC gl_get_info_log_arb = nullptr;
PFNGLGETUNIFORMLOCATIONARBPROC gl_get_uniform_location_arb = nullptr;
PFNGLGETUNIFORMFVARBPROC gl_get_uniformfv_arb = nullptr;

namespace {

template <typename Proc>
void fetch(Proc* proc, const char* name) {
  *proc = reinterpret_cast<Proc>(get_gl_proc(name));
}

}  // namespace

// Only the link entry point is tested: a driver that has it has the whole extension.
void init_shader_entry_points() {
  fetch(&gl_create_shader_object_arb, "glCreateShaderObjectARB");
  fetch(&gl_shader_source_arb, "glShaderSourceARB");
  fetch(&gl_compile_shader_arb, "glCompileShaderARB");
  fetch(&gl_create_program_object_arb, "glCreateProgramObjectARB");
  fetch(&gl_attach_object_arb, "glAttachObjectARB");
  fetch(&gl_link_program_arb, "glLinkProgramARB");
  fetch(&gl_use_program_object_arb, "glUseProgramObjectARB");
  fetch(&gl_uniform1f_arb, "glUniform1fARB");
  fetch(&gl_uniform2f_arb, "glUniform2fARB");
  fetch(&gl_uniform1i_arb, "glUniform1iARB");
  fetch(&gl_get_object_parameteriv_arb, "glGetObjectParameterivARB");
  fetch(&gl_get_info_log_arb, "glGetInfoLogARB");
  fetch(&gl_get_uniform_location_arb, "glGetUniformLocationARB");
  fetch(&gl_get_uniformfv_arb, "glGetUniformfvARB");
  if (!gl_link_program_arb) fatal_error("Your hardware doesn't support GLSL");
}
