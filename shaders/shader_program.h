// GLSL programs through ARB shader objects: entry points, compiling and linking from files, with
// the driver's log in every failure message.
// Leans on get_gl_proc and the file helpers of app/.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

extern GLhandleARB outline_program;
extern GLhandleARB blur_program;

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

void init_shader_entry_points();
// A compiled shader's handle; a stage that does not compile is fatal, with the driver's log.
GLhandleARB compile_shader_stage(GLenum type, const char* program_name, const char* source, int length);
// A null source skips that stage.
GLhandleARB build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                 int fs_length);
// A null path skips that stage.
GLhandleARB load_shader_program(const char* name, const char* vs_path, const char* fs_path);
void load_shader_programs();
