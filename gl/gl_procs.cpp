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

int has_gl_extension(const char* name) {
  return extension_in_list(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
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
  return gl_link_program_arb != nullptr;
}
