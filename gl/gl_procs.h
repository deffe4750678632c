// The one table of GL entry points beyond GL 1.1 that the engine calls through, and their look-up:
// multitexture and 3D textures (checked by the window set-up), framebuffer objects (by
// init_render_targets), shader objects (by content set-up) and buffer objects (by their first
// user). Each caller keeps its own message for an entry point that is missing.
// Leans on the platform video layer's proc lookup; every pointer is null until looked up.
#pragma once

#include "gl/capabilities.h"

#include <GL/gl.h>
#include <GL/glext.h>

extern PFNGLMULTITEXCOORD2FARBPROC gl_multi_tex_coord_2f_arb;
extern PFNGLACTIVETEXTUREARBPROC gl_active_texture_arb;
extern PFNGLCLIENTACTIVETEXTUREARBPROC gl_client_active_texture_arb;
extern PFNGLMULTITEXCOORD3FARBPROC gl_multi_tex_coord_3f_arb;
extern PFNGLMULTITEXCOORD4FARBPROC gl_multi_tex_coord_4f_arb;
extern PFNGLTEXIMAGE3DPROC gl_tex_image_3d;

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

extern PFNGLCREATESHADERPROC gl_create_shader;
extern PFNGLSHADERSOURCEPROC gl_shader_source;
extern PFNGLCOMPILESHADERPROC gl_compile_shader;
extern PFNGLGETSHADERIVPROC gl_get_shaderiv;
extern PFNGLGETSHADERINFOLOGPROC gl_get_shader_info_log;
extern PFNGLCREATEPROGRAMPROC gl_create_program;
extern PFNGLATTACHSHADERPROC gl_attach_shader;
extern PFNGLLINKPROGRAMPROC gl_link_program;
extern PFNGLGETPROGRAMIVPROC gl_get_programiv;
extern PFNGLGETPROGRAMINFOLOGPROC gl_get_program_info_log;
extern PFNGLUSEPROGRAMPROC gl_use_program;
extern PFNGLUNIFORM1FPROC gl_uniform1f;
extern PFNGLUNIFORM2FPROC gl_uniform2f;
extern PFNGLUNIFORM1IPROC gl_uniform1i;
extern PFNGLGETUNIFORMLOCATIONPROC gl_get_uniform_location;
extern PFNGLGETUNIFORMFVPROC gl_get_uniformfv;
