// The show's GLSL programs (outline, blur and the frame composition's): the entry-point check and loading them from files.
// Leans on gl/shader_program.h for compiling and linking, and on the file helpers of core/.
#pragma once

#include "gl/shader_program.h"

extern unsigned int outline_program;
extern unsigned int blur_program;
// The blur where the target is the source's size and no tap leaves the picture (see blurati.fs).
extern unsigned int blur_texel_program;
extern unsigned int glow_source_program;
extern unsigned int compose_program;

// Looks the shader-object entry points up; a driver without them cannot run the show.
void init_shader_entry_points();
// A null path skips that stage.
unsigned int load_shader_program(const char* name, const char* vs_path, const char* fs_path);
// As load_shader_program, with fs_lines (such as #define lines) before the fragment file's text.
unsigned int load_shader_variant(const char* name, const char* vs_path, const char* fs_path, const char* fs_lines);
void load_shader_programs();
