// GLSL programs through ARB shader objects: entry points, compiling and linking from files, with
// the driver's log in every failure message.
// Leans on the shader-object entry points of gl/gl_procs.h and the file helpers of core/.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

extern GLhandleARB outline_program;
extern GLhandleARB blur_program;

// Looks the shader-object entry points up; a driver without them cannot run the show.
void init_shader_entry_points();
// A compiled shader's handle; a stage that does not compile is fatal, with the driver's log.
GLhandleARB compile_shader_stage(GLenum type, const char* program_name, const char* source, int length);
// A null source skips that stage.
GLhandleARB build_shader_program(const char* name, const char* vs_source, int vs_length, const char* fs_source,
                                 int fs_length);
// A null path skips that stage.
GLhandleARB load_shader_program(const char* name, const char* vs_path, const char* fs_path);
void load_shader_programs();
