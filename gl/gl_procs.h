// The one table of GL entry points beyond GL 1.1 that the engine calls through, and their look-up:
// multitexture and 3D textures (checked by the window set-up), framebuffer objects (by
// init_render_targets), shader objects (by content set-up) and buffer objects (by their first
// user). Each caller keeps its own message for an entry point that is missing.
// Leans on the platform video layer's proc lookup; every pointer is null until looked up.
#pragma once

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

extern PFNGLCREATESHADEROBJECTARBPROC gl_create_shader_object_arb;
extern PFNGLSHADERSOURCEARBPROC gl_shader_source_arb;
extern PFNGLCOMPILESHADERARBPROC gl_compile_shader_arb;
extern PFNGLCREATEPROGRAMOBJECTARBPROC gl_create_program_object_arb;
extern PFNGLATTACHOBJECTARBPROC gl_attach_object_arb;
extern PFNGLLINKPROGRAMARBPROC gl_link_program_arb;
extern PFNGLUSEPROGRAMOBJECTARBPROC gl_use_program_object_arb;
extern PFNGLUNIFORM1FARBPROC gl_uniform1f_arb;
extern PFNGLUNIFORM2FARBPROC gl_uniform2f_arb;
extern PFNGLUNIFORM1IARBPROC gl_uniform1i_arb;
extern PFNGLGETOBJECTPARAMETERIVARBPROC gl_get_object_parameteriv_arb;
extern PFNGLGETINFOLOGARBPROC gl_get_info_log_arb;
extern PFNGLGETUNIFORMLOCATIONARBPROC gl_get_uniform_location_arb;
extern PFNGLGETUNIFORMFVARBPROC gl_get_uniformfv_arb;

// Whole-token search of a blank-separated extension list; 0 for a null name or an empty list.
int extension_in_list(const char* extensions, const char* name);
int has_gl_extension(const char* name);
void* get_gl_proc(const char* name);

// Whether the driver has all five multitexture entry points.
bool fetch_multitexture_procs();
// Whether the driver has glTexImage3D.
bool fetch_texture_3d_proc();
// Looks the seventeen framebuffer-object entry points up in the extension's own order.
void fetch_fbo_procs();
// Looks the buffer-object entry points up once; whether the driver has them all.
bool fetch_buffer_procs();
// Whether the driver links GLSL programs: a driver that has the link entry point has the whole
// shader-object extension.
bool fetch_shader_procs();
