// Storage and look-up of the GL entry points, and the whole-token extension search.
// Leans on the current context's GL_EXTENSIONS string and platform/video.h for lookups.
#include "gl/gl_procs.h"

#include "platform/video.h"

#include <cstring>

PFNGLMULTITEXCOORD2FARBPROC gl_multi_tex_coord_2f_arb = nullptr;
PFNGLACTIVETEXTUREARBPROC gl_active_texture_arb = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC gl_client_active_texture_arb = nullptr;
PFNGLMULTITEXCOORD3FARBPROC gl_multi_tex_coord_3f_arb = nullptr;
PFNGLMULTITEXCOORD4FARBPROC gl_multi_tex_coord_4f_arb = nullptr;
PFNGLTEXIMAGE3DPROC gl_tex_image_3d = nullptr;
PFNGLISRENDERBUFFEREXTPROC gl_is_renderbuffer_ext = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC gl_bind_renderbuffer_ext = nullptr;
PFNGLDELETERENDERBUFFERSEXTPROC gl_delete_renderbuffers_ext = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC gl_gen_renderbuffers_ext = nullptr;
PFNGLRENDERBUFFERSTORAGEEXTPROC gl_renderbuffer_storage_ext = nullptr;
PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC gl_get_renderbuffer_parameteriv_ext = nullptr;
PFNGLISFRAMEBUFFEREXTPROC gl_is_framebuffer_ext = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC gl_bind_framebuffer_ext = nullptr;
PFNGLDELETEFRAMEBUFFERSEXTPROC gl_delete_framebuffers_ext = nullptr;
PFNGLGENFRAMEBUFFERSEXTPROC gl_gen_framebuffers_ext = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC gl_check_framebuffer_status_ext = nullptr;
PFNGLFRAMEBUFFERTEXTURE1DEXTPROC gl_framebuffer_texture_1d_ext = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DEXTPROC gl_framebuffer_texture_2d_ext = nullptr;
PFNGLFRAMEBUFFERTEXTURE3DEXTPROC gl_framebuffer_texture_3d_ext = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC gl_framebuffer_renderbuffer_ext = nullptr;
PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC gl_get_framebuffer_attachment_parameteriv_ext = nullptr;
PFNGLGENERATEMIPMAPEXTPROC gl_generate_mipmap_ext = nullptr;
PFNGLGENBUFFERSARBPROC gl_gen_buffers_arb = nullptr;
PFNGLBINDBUFFERARBPROC gl_bind_buffer_arb = nullptr;
PFNGLBUFFERDATAARBPROC gl_buffer_data_arb = nullptr;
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
    if (token_length == name_length && strncmp(token, name, name_length) == 0) return 1;
    token += token_length;
    if (*token == 0 || *++token == 0) return 0;
  }
}

// Core and ES contexts list their extensions one by one; only the compatibility context has the
// whole list as one string.
int has_gl_extension(const char* name) {
  if (current_gl_kind() == GL_KIND_COMPAT)
    return extension_in_list(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; i++)
    if (extension_in_list(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)), name)) return 1;
  return 0;
}

void* get_gl_proc(const char* name) { return gl_proc_address(name); }

bool fetch_multitexture_procs() {
  bool found = fetch(&gl_multi_tex_coord_2f_arb, "glMultiTexCoord2fARB");
  found &= fetch(&gl_active_texture_arb, "glActiveTextureARB");
  found &= fetch(&gl_client_active_texture_arb, "glClientActiveTextureARB");
  found &= fetch(&gl_multi_tex_coord_3f_arb, "glMultiTexCoord3fARB");
  found &= fetch(&gl_multi_tex_coord_4f_arb, "glMultiTexCoord4fARB");
  return found;
}

bool fetch_texture_3d_proc() { return fetch(&gl_tex_image_3d, "glTexImage3D"); }

void fetch_fbo_procs() {
  fetch(&gl_is_renderbuffer_ext, "glIsRenderbufferEXT");
  fetch(&gl_bind_renderbuffer_ext, "glBindRenderbufferEXT");
  fetch(&gl_delete_renderbuffers_ext, "glDeleteRenderbuffersEXT");
  fetch(&gl_gen_renderbuffers_ext, "glGenRenderbuffersEXT");
  fetch(&gl_renderbuffer_storage_ext, "glRenderbufferStorageEXT");
  fetch(&gl_get_renderbuffer_parameteriv_ext, "glGetRenderbufferParameterivEXT");
  fetch(&gl_is_framebuffer_ext, "glIsFramebufferEXT");
  fetch(&gl_bind_framebuffer_ext, "glBindFramebufferEXT");
  fetch(&gl_delete_framebuffers_ext, "glDeleteFramebuffersEXT");
  fetch(&gl_gen_framebuffers_ext, "glGenFramebuffersEXT");
  fetch(&gl_check_framebuffer_status_ext, "glCheckFramebufferStatusEXT");
  fetch(&gl_framebuffer_texture_1d_ext, "glFramebufferTexture1DEXT");
  fetch(&gl_framebuffer_texture_2d_ext, "glFramebufferTexture2DEXT");
  fetch(&gl_framebuffer_texture_3d_ext, "glFramebufferTexture3DEXT");
  fetch(&gl_framebuffer_renderbuffer_ext, "glFramebufferRenderbufferEXT");
  fetch(&gl_get_framebuffer_attachment_parameteriv_ext, "glGetFramebufferAttachmentParameterivEXT");
  fetch(&gl_generate_mipmap_ext, "glGenerateMipmapEXT");
}

bool fetch_buffer_procs() {
  static const bool found = [] {
    if (!has_gl_extension("GL_ARB_vertex_buffer_object")) return false;
    fetch(&gl_gen_buffers_arb, "glGenBuffersARB");
    fetch(&gl_bind_buffer_arb, "glBindBufferARB");
    fetch(&gl_buffer_data_arb, "glBufferDataARB");
    return gl_gen_buffers_arb && gl_bind_buffer_arb && gl_buffer_data_arb;
  }();
  return found;
}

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
  return gl_link_program != nullptr;
}
