// Entry points of the GL object extensions the render layer looks up by name: EXT framebuffer
// objects (by init_render_targets) and ARB vertex-buffer objects (by their first user).
// Leans on Mesa's <GL/glext.h> prototypes; null until looked up.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

extern PFNGLISRENDERBUFFEREXTPROC gl_is_renderbuffer_ext;
extern PFNGLBINDRENDERBUFFEREXTPROC gl_bind_renderbuffer_ext;
extern PFNGLDELETERENDERBUFFERSEXTPROC gl_delete_renderbuffers_ext;
extern PFNGLGENRENDERBUFFERSEXTPROC gl_gen_renderbuffers_ext;
extern PFNGLRENDERBUFFERSTORAGEEXTPROC gl_renderbuffer_storage_ext;
extern PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC gl_get_renderbuffer_parameteriv_ext;
extern PFNGLISFRAMEBUFFEREXTPROC gl_is_framebuffer_ext;
extern PFNGLBINDFRAMEBUFFEREXTPROC gl_bind_framebuffer_ext;
extern PFNGLDELETEFRAMEBUFFERSEXTPROC gl_delete_framebuffers_ext;
extern PFNGLGENFRAMEBUFFERSEXTPROC gl_gen_framebuffers_ext;
extern PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC gl_check_framebuffer_status_ext;
extern PFNGLFRAMEBUFFERTEXTURE1DEXTPROC gl_framebuffer_texture_1d_ext;
extern PFNGLFRAMEBUFFERTEXTURE2DEXTPROC gl_framebuffer_texture_2d_ext;
extern PFNGLFRAMEBUFFERTEXTURE3DEXTPROC gl_framebuffer_texture_3d_ext;
extern PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC gl_framebuffer_renderbuffer_ext;
extern PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC gl_get_framebuffer_attachment_parameteriv_ext;
extern PFNGLGENERATEMIPMAPEXTPROC gl_generate_mipmap_ext;

extern PFNGLGENBUFFERSARBPROC gl_gen_buffers_arb;
extern PFNGLBINDBUFFERARBPROC gl_bind_buffer_arb;
extern PFNGLBUFFERDATAARBPROC gl_buffer_data_arb;

// Looks the seventeen framebuffer-object entry points up in the extension's own order.
void fetch_fbo_procs();
// Looks the buffer-object entry points up once; whether the driver has them all.
bool fetch_buffer_procs();
