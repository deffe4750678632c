// Storage and look-up of the EXT framebuffer-object and ARB vertex-buffer-object entry points.
// Leans on get_gl_proc of core/gl_procs.h.
#include "render/object_procs.h"

#include "core/gl_procs.h"

// Keeps the EXT framebuffer-object and ARB buffer-object functions of the driver as global
// pointers and fills them by name at run time. All of them start null, so the fetch for a group
// has to run before the first call through one of its pointers. The framebuffer group is filled
// without a check and without a result; the buffer group is filled only when the extension is
// present, and its fetch tells the caller whether it can be used.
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

namespace {

// Proc is deduced from the pointer variable, so the cast takes the type that variable was declared
// with. The compiler cannot check the name string against it: a wrong name shows up only at run
// time.
template <typename Proc>
void fetch(Proc* proc, const char* name) {
  *proc = reinterpret_cast<Proc>(get_gl_proc(name));
}

}  // namespace

// Each call looks every name up again and overwrites the pointers. Nothing is reported, so a name
// that was not found can be noticed only by looking at its pointer.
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

// The lambda initialises a function-local static, so the look-up runs on the first call and later
// calls return the stored answer, a failure included.
bool fetch_buffer_procs() {
  static const bool found = [] {
    // Without the extension the three pointers stay null and the answer is false.
    if (!has_gl_extension("GL_ARB_vertex_buffer_object")) return false;
    fetch(&gl_gen_buffers_arb, "glGenBuffersARB");
    fetch(&gl_bind_buffer_arb, "glBindBufferARB");
    fetch(&gl_buffer_data_arb, "glBufferDataARB");
    // One missing entry point makes the whole group count as absent, since a caller needs to
    // create, bind and fill a buffer together.
    return gl_gen_buffers_arb && gl_bind_buffer_arb && gl_buffer_data_arb;
  }();
  return found;
}
