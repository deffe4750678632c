// The shader entry points the engine calls through pointers, looked up by content set-up (a seam
// the shader-file fuzzer replaces with a stand-in driver); every other entry point of GL 3.3 and
// OpenGL ES 3.0 is called by name, as the driver's library exports them.
// Leans on the platform video layer's proc lookup; every pointer is null until looked up.
#pragma once

#include "gl/capabilities.h"

#include <GL/gl.h>
#include <GL/glext.h>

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
